/*
 * Checks that MappedFile::Open yields a file's whole contents, or an empty object plus a reason in
 * the error string; its second argument is the size limit in bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include <sys/stat.h>

#include "platform/io/MappedFile.h"
#include "platform/io/TempFolder.h"

namespace fl::test {
namespace {

std::string_view Bytes(const MappedFile& file) {
    return {reinterpret_cast<const char*>(file.Data()), file.Size()};
}

TEST(MappedFile, HoldsTheWholeFileAndKeepsItWhenMoved) {
    TempFolder folder;
    // The zero byte in front would cut the text short if it were handled as a C string, and the
    // 'z' shows that the last byte arrives.
    std::string text(70000, 'x');
    text[0] = '\0';
    text.back() = 'z';
    TempFolder::WriteFile(folder / "font.ttf", text);
    std::string error;
    MappedFile file = MappedFile::Open(folder / "font.ttf", 1 << 20, error);
    EXPECT_EQ(Bytes(file), text);
    MappedFile moved = std::move(file);
    EXPECT_TRUE(file.Empty());
    EXPECT_EQ(Bytes(moved), text);
    moved = MappedFile();
    EXPECT_TRUE(moved.Empty());
}

TEST(MappedFile, WhatCannotBeReadIsEmptyWithTheReason) {
    TempFolder folder;
    TempFolder::WriteFile(folder / "big", std::string(100, 'b'));
    ::mkfifo((folder / "pipe").c_str(), 0600);
    const struct Case {
        const char* name;
        std::string expected;
    } cases[] = {
        {"missing", "file not found"},
        {"big", "larger than 10 bytes"},
        {"pipe", "not a regular file"},
        {"", "is a folder, not a file"},
    };
    for (const Case& c : cases) {
        std::string error;
        // The empty name joins to the folder itself, which makes the folder case; the limit of 10
        // turns away the 100-byte file.
        const MappedFile file = MappedFile::Open(folder / c.name, 10, error);
        EXPECT_TRUE(file.Empty()) << c.name;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ": " << error;
    }
}

}  // namespace
}  // namespace fl::test
