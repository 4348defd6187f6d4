// Any bytes as a JSON text, read by the quick reader and by nlohmann's parser: they must agree.
// What the quick reader takes, nlohmann takes as the identical value (the same kinds of number, the
// same bits of every float); what nlohmann takes, the quick reader takes too, unless it nests
// deeper than the limit, which ParseJson then reports as such.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzScratch.h"
#include "platform/io/FastJsonReader.h"
#include "platform/io/Json.h"
#include "support/JsonIdentical.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace fl;
    const std::string_view text = fuzz::AsText(data, size);
    const std::optional<Json> fast = FastJsonReader::Read(text, MAX_JSON_DEPTH);
    const Json reference = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (fast) {
        if (reference.is_discarded()) fuzz::PropertyFailed("the quick reader took a text nlohmann refuses");
        if (!test::JsonIdentical(*fast, reference)) {
            fuzz::PropertyFailed("the quick reader built another value");
        }
        return 0;
    }
    if (reference.is_discarded()) return 0;
    std::string error;
    if (ParseJson(text, "fuzz", error) || error.find("nested deeper than") == std::string::npos) {
        fuzz::PropertyFailed("the quick reader refused a text nlohmann takes, nested within the limit");
    }
    return 0;
}
