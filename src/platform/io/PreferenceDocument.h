#pragma once

#include <string>
#include <string_view>

#include "platform/io/MemoryPreferenceStore.h"

namespace fl {

// The text form every persistent preference store keeps: one JSON object of string values, keys
// sorted. Shared by the file store and the browser store so both read and write the same thing.
class PreferenceDocument {
public:
    // Fills `values` from `text`. False, with `error` as one line naming `sourceName`, when the text
    // is not a JSON object; `values` is then untouched. Keys whose value is not a string are
    // skipped with one warning line each.
    static bool Read(std::string_view text, std::string_view sourceName, MemoryPreferenceStore& into,
                     std::string& error);
    // The whole store as text. Invalid UTF-8 is replaced rather than refused, so one bad value
    // cannot stop the rest from being saved.
    static std::string Write(const MemoryPreferenceStore::Values& values);
};

}  // namespace fl
