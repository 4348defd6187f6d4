#pragma once

#include <filesystem>
#include <string_view>

namespace fl {

// Where the shipped content lives. Asset records name their files relative to it
// ("localization/Localization.json"), so tools, tests and the game can point it elsewhere.
class ContentFolder {
public:
    // The folder set by SetRoot; otherwise $FL_CONTENT_DIR; otherwise "content" under the
    // working folder.
    static std::filesystem::path Root();
    // An empty path goes back to the environment/default lookup.
    static void SetRoot(std::filesystem::path root);
    static std::filesystem::path PathOf(std::string_view relative);

private:
    static inline std::filesystem::path _root;
};

}  // namespace fl
