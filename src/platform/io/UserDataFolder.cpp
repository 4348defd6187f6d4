#include "platform/io/UserDataFolder.h"

#include <cstdlib>

namespace fl {

std::filesystem::path UserDataFolder::Path() {
    // Only absolute locations count: a relative XDG_DATA_HOME is invalid by its own rules.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/') {
        return std::filesystem::path(data) / "ferryline";
    }
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
        return std::filesystem::path(home) / ".local" / "share" / "ferryline";
    }
    return std::filesystem::current_path() / "ferryline-data";
}

}  // namespace fl
