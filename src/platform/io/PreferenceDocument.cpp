/*
 * Converts between a preference store and JSON text. Reading parses the text, checks that the top
 * value is an object and then copies its string members into the store; writing builds an object
 * from the map and prints it with a final newline.
 */
#include "platform/io/PreferenceDocument.h"

#include <optional>

#include "platform/io/Format.h"
#include "platform/io/Json.h"
#include "platform/io/Log.h"

namespace fl {

bool PreferenceDocument::Read(std::string_view text, std::string_view sourceName, MemoryPreferenceStore& into,
                              std::string& error) {
    const std::optional<Json> root = ParseJson(text, sourceName, error);
    if (!root)
        return false;
    if (!root->is_object()) {
        error = Format("{0}: expected an object of string values, found {1}", std::string(sourceName),
                       JsonTypeName(*root));
        return false;
    }
    for (const auto& [key, value] : root->items()) {
        if (!value.is_string()) {
            Log::Warning(Format("{0}: key '{1}' holds {2}, not a string; skipped", std::string(sourceName), key,
                                JsonTypeName(value)));
            continue;
        }
        // Members are merged in: a key already in the store is overwritten, and one the text lacks
        // stays.
        into.SetString(key, value.get_ref<const Json::string_t&>());
    }
    return true;
}

std::string PreferenceDocument::Write(const MemoryPreferenceStore::Values& values) {
    // Starting from an object makes an empty store print as {} and not null, which Read would
    // refuse.
    Json root = Json::object();
    for (const auto& [key, value] : values) {
        root[key] = value;
    }
    // Json objects keep keys sorted.
    std::string text = root.dump(2, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace);
    text += '\n';
    return text;
}

}  // namespace fl
