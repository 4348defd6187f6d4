/*
 * Builds content paths from a root that is looked up on each call, so a later SetRoot affects only
 * paths built afterwards.
 */
#include "content/ContentFolder.h"

#include <cstdlib>

namespace fl {

std::filesystem::path ContentFolder::Root() {
    if (!_root.empty()) return _root;
    // A variable set to an empty string counts as unset.
    if (const char* fromEnvironment = std::getenv("FL_CONTENT_DIR"); fromEnvironment && *fromEnvironment) {
        return fromEnvironment;
    }
    return "content";
}

void ContentFolder::SetRoot(std::filesystem::path root) { _root = std::move(root); }

std::filesystem::path ContentFolder::PathOf(std::string_view relative) { return Root() / relative; }

}  // namespace fl
