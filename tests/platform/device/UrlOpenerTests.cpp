/*
 * Tests which links the URL openers accept and what reaches the program that opens them. The
 * recording opener is checked through its list of links, the desktop opener by launching a small
 * shell script that writes its arguments to a file. Both are run against the same table of refused
 * links, and the log must show one warning for each.
 */
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/device/DesktopUrlOpener.h"
#include "platform/device/RecordingUrlOpener.h"
#include "platform/io/LogCapture.h"
#include "platform/io/TempFolder.h"

namespace fl::test {
namespace {

using namespace std::chrono_literals;

// Other schemes, a text that a program could read as an option, an empty link, and a web link
// spoiled by a space.
const char* const REFUSED[] = {
    "file:///etc/passwd",
    "javascript:alert(1)",
    "ftp://ferryline.example/",
    "ferryline://level/3",
    "--help",
    "",
    "https://ferryline.example/a b",
};

TEST(UrlOpener, RecordsWebLinksAndRefusesTheRestWithOneLineEach) {
    RecordingUrlOpener opener;
    LogCapture log;
    EXPECT_TRUE(opener.OpenUrl("https://ferryline.example/privacy"));
    EXPECT_TRUE(opener.OpenUrl("http://store.example/app?id=1"));
    for (const char* url : REFUSED)
        EXPECT_FALSE(opener.OpenUrl(url)) << url;
    EXPECT_EQ(opener.OpenedUrls(), (std::vector<std::string>{"https://ferryline.example/privacy",
                                                             "http://store.example/app?id=1"}));
    EXPECT_EQ(log.Count(LogLevel::Warning), std::size(REFUSED));
    // The total equals the warning count, so the two accepted links logged nothing.
    EXPECT_EQ(log.Entries().size(), std::size(REFUSED));
    EXPECT_TRUE(log.Contains("file:///etc/passwd"));
}

// Stands in for xdg-open: writes how many arguments it got and the first one, then renames the
// file into place so the test never reads half of it.
class DesktopUrlOpenerTest : public ::testing::Test {
protected:
    // The script takes its temporary name from its own path, in the same folder as the output, so
    // the rename stays within one file system. It needs the execute bit before it can be started.
    DesktopUrlOpenerTest() {
        TempFolder::WriteFile(script,
                              "#!/bin/sh\nprintf '%s\\n%s' \"$#\" \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" \"" +
                                  output.string() + "\"\n");
        ::chmod(script.c_str(), 0755);
    }

    // The script runs as a separate process, so its file may appear after OpenUrl has returned.
    // This looks every 5 ms and stops waiting after 10 s, then reads whatever is there.
    std::string WaitForOutput() {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!std::filesystem::exists(output) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(5ms);
        return TempFolder::ReadFile(output);
    }

    // Must stay the first member: script and output are built from it, and members are initialised
    // in the order they are declared.
    TempFolder folder;
    std::filesystem::path script = folder / "fake-open";
    std::filesystem::path output = folder / "opened.txt";
};

TEST_F(DesktopUrlOpenerTest, PassesTheLinkAsOneUninterpretedArgument) {
    // Everything a shell would act on; none of it may be expanded or split.
    const std::string url = "https://example.com/a?b=$(id)&c='x';d=`id`|e>f*";
    DesktopUrlOpener opener(script.string());
    LogCapture log;
    ASSERT_TRUE(opener.OpenUrl(url));
    // The leading 1 is the argument count. A link split at a special character would change the
    // count or cut the text, and an expanded $(id) would change the text.
    EXPECT_EQ(WaitForOutput(), "1\n" + url);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(DesktopUrlOpenerTest, RefusedLinksNeverStartTheProgram) {
    DesktopUrlOpener opener(script.string());
    LogCapture log;
    for (const char* url : REFUSED)
        EXPECT_FALSE(opener.OpenUrl(url)) << url;
    // A web link started afterwards is the first and only thing the program saw.
    ASSERT_TRUE(opener.OpenUrl("https://ferryline.example/"));
    EXPECT_EQ(WaitForOutput(), "1\nhttps://ferryline.example/");
    EXPECT_EQ(log.Count(LogLevel::Warning), std::size(REFUSED));
}

TEST(DesktopUrlOpener, MissingProgramIsOneWarning) {
    TempFolder folder;
    DesktopUrlOpener opener((folder / "no-such-opener").string());
    LogCapture log;
    // A program that cannot be started has to be noticed before OpenUrl returns, since the result
    // itself is false.
    EXPECT_FALSE(opener.OpenUrl("https://ferryline.example/"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

}  // namespace
}  // namespace fl::test
