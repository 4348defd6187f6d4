// The preference store's file, as the player's device holds it: any bytes at all.
#include <cstdint>

#include "FuzzScratch.h"
#include "platform/io/FilePreferenceStore.h"
#include "platform/io/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace fl;
    const auto& scratch = fuzz::FuzzScratch::Instance();
    scratch.Clear();
    const auto path = scratch.Write("prefs.json", fuzz::AsText(data, size));
    FilePreferenceStore store(path);
    // What Save would write, without the disk: every loaded value must be writable.
    Json root = Json::object();
    for (const auto& [key, value] : store.All()) root[key] = value;
    const std::string text = root.dump(2, ' ', false, Json::error_handler_t::replace);
    if (!ParseJson(text, "saved store")) fuzz::PropertyFailed("a loaded store does not save as JSON");
    return 0;
}
