/*
 * Checks where UserDataFolder places its files when XDG_DATA_HOME is absolute, when it is
 * relative, and when neither it nor HOME is set.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/io/UserDataFolder.h"

namespace fl::test {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // A null value unsets the variable. The name is kept as a pointer, so it must outlive the
    // object, as a literal does.
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // Copied at once, because setenv may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) _old = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { _old ? ::setenv(_name, _old->c_str(), 1) : ::unsetenv(_name); }

private:
    const char* _name;
    std::optional<std::string> _old;
};

TEST(UserDataFolder, FollowsTheDesktopConventions) {
    {
        ScopedEnv data("XDG_DATA_HOME", "/data/user");
        EXPECT_EQ(UserDataFolder::PreferencesFile(), "/data/user/ferryline/prefs.json");
    }
    {
        // A relative path does not count, so the folder is built from HOME instead.
        ScopedEnv data("XDG_DATA_HOME", "relative/ignored");
        ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(UserDataFolder::Path(), "/home/player/.local/share/ferryline");
        EXPECT_EQ(UserDataFolder::SdkCallsFile(), "/home/player/.local/share/ferryline/sdk_calls.jsonl");
    }
    {
        ScopedEnv data("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", nullptr);
        EXPECT_EQ(UserDataFolder::Path().filename(), "ferryline-data");
    }
}

}  // namespace
}  // namespace fl::test
