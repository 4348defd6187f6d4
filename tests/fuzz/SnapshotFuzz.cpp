// The save snapshot text under the store's "snapshot" key.
#include <cstdint>
#include <string>

#include "FuzzScratch.h"
#include "save/Snapshot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace fl;
    std::string error;
    std::optional<Snapshot> read = Snapshot::FromJson(fuzz::AsText(data, size), error);
    if (!read) return 0;
    // Whatever was accepted saves, and what it saves reads back and saves the same.
    const std::string saved = read->ToJson();
    std::optional<Snapshot> again = Snapshot::FromJson(saved, error);
    if (!again) fuzz::PropertyFailed("a snapshot it read does not read back after saving");
    if (again->ToJson() != saved) fuzz::PropertyFailed("a snapshot changes when saved a second time");
    return 0;
}
