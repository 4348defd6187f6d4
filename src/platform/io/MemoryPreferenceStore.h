#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/io/IPreferenceStore.h"

namespace fl {

// Keeps everything in memory: the store of tests and of runs that must not touch the disk.
// Keys are kept sorted, which the file store relies on for stable output.
class MemoryPreferenceStore : public IPreferenceStore {
public:
    using Values = std::map<std::string, std::string, std::less<>>;

    std::optional<std::string> GetString(std::string_view key) const override;
    void SetString(std::string key, std::string value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override {
        _values.clear();
        ++_revision;
    }
    bool Save() override { return true; }

    const Values& All() const { return _values; }
    std::optional<uint64_t> Revision() const override { return _revision; }

private:
    Values _values;
    uint64_t _revision = 0;
};

}  // namespace fl
