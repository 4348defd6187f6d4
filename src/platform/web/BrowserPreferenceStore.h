#pragma once

#include <string>

#include "platform/io/MemoryPreferenceStore.h"

namespace fl {

// The preference store of the browser build: the whole store is one JSON text under one
// localStorage key, read once when the store is made and written whole by Save, so a tab closed
// mid-game leaves the previous complete save or the new one, never a mix.
// Storage the page may not use (private mode, blocked cookies) or that is full: one log line, and
// the game plays on from memory; the next save that gets through says so. A stored text that
// cannot be read is one error line and an empty store; the text is kept under KEY + ".unreadable"
// (when there is room), so it is not lost to the next save.
class BrowserPreferenceStore final : public MemoryPreferenceStore {
public:
    static constexpr const char* KEY = "ferryline";

    explicit BrowserPreferenceStore(std::string key = KEY);

    bool Save() override;

    const std::string& Key() const { return _key; }

private:
    std::string _key;
    bool _failing = false;  // the last save failed and said so
    bool _written = false;  // _writtenText is what the key holds
    std::string _writtenText;
};

}  // namespace fl
