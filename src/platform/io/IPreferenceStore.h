#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fl {

// String key-value store for settings and saves. Changes live in memory until Save, which
// persists them in one step: a crash never leaves a half-written store behind.
class IPreferenceStore {
public:
    virtual ~IPreferenceStore() = default;

    virtual std::optional<std::string> GetString(std::string_view key) const = 0;
    virtual void SetString(std::string key, std::string value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // False when the write failed; the failure has been logged as one line.
    virtual bool Save() = 0;
    // A number that changes with every change of the values, so a writer can tell cheaply that
    // nothing changed since it last wrote; none when the store keeps no such count.
    virtual std::optional<uint64_t> Revision() const { return std::nullopt; }
};

}  // namespace fl
