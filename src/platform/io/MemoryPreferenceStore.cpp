/*
 * Holds preferences in a sorted map and counts changes, so a caller can compare revisions to
 * notice an edit.
 */
#include "platform/io/MemoryPreferenceStore.h"

#include <utility>

namespace fl {

std::optional<std::string> MemoryPreferenceStore::GetString(std::string_view key) const {
    const auto it = _values.find(key);
    if (it == _values.end()) {
        return std::nullopt;
    }
    return it->second;
}

void MemoryPreferenceStore::SetString(std::string key, std::string value) {
    // Storing an equal value still raises the revision.
    _values.insert_or_assign(std::move(key), std::move(value));
    ++_revision;
}

bool MemoryPreferenceStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

void MemoryPreferenceStore::DeleteKey(std::string_view key) {
    const auto it = _values.find(key);
    // Deleting an absent key leaves the revision as it was.
    if (it != _values.end()) {
        _values.erase(it);
        ++_revision;
    }
}

}  // namespace fl
