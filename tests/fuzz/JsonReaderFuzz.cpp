// Any bytes as a JSON text, read by the quick reader and by nlohmann's parser: they must agree.
// What the quick reader takes, nlohmann takes as the identical value (the same kinds of number, the
// same bits of every float); what nlohmann takes, the quick reader takes too, unless it nests
// deeper than the limit, which ParseJson then reports as such. The quick reader builds a
// JsonDocument: every member of its objects is found again by its key, and nlohmann's value turned
// into a document comes back unchanged.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzScratch.h"
#include "platform/io/FastJsonReader.h"
#include "platform/io/Json.h"
#include "platform/io/JsonDocument.h"
#include "support/JsonIdentical.h"

namespace {

// Depth is bounded by the reader's limit, so the walk may recurse.
void CheckMembersFound(fl::JsonNode node) {
    for (const fl::JsonNode child : node) {
        if (node.is_object()) {
            const fl::JsonNode found = node.Member(child.Key());
            if (!found || found.Key() != child.Key() || found.type() != child.type()) {
                fl::fuzz::PropertyFailed("a member of a document is not found by its key");
            }
        }
        CheckMembersFound(child);
    }
}

}  // namespace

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
        std::string copy(text);
        const std::optional<JsonDocument> document = FastJsonReader::ReadDocument(copy, MAX_JSON_DEPTH);
        if (!document) fuzz::PropertyFailed("the quick reader refused a text it took before");
        CheckMembersFound(document->Root());
        if (!test::JsonIdentical(JsonDocument::FromJson(reference).ToJson(), reference)) {
            fuzz::PropertyFailed("a value turned into a document came back changed");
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
