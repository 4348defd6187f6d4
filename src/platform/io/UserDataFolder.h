#pragma once

#include <filesystem>

namespace fl {

// Where the game keeps the player's data on the desktop: $XDG_DATA_HOME/ferryline, else
// ~/.local/share/ferryline, else ./ferryline-data when neither is known. The preference store is
// "prefs.json" there; recorded outgoing SDK calls go to "sdk_calls.jsonl".
class UserDataFolder {
public:
    static std::filesystem::path Path();
    static std::filesystem::path PreferencesFile() { return Path() / "prefs.json"; }
    static std::filesystem::path SdkCallsFile() { return Path() / "sdk_calls.jsonl"; }
};

}  // namespace fl
