/*
 * Tests reading, checking and writing of JSON and text files against real files in temporary
 * folders. Refusals come back as an empty optional or false, and LogCapture shows that each one
 * tested left a single log line while successes left none. Atomic writes go through a temp file
 * beside the target that is then renamed over it, so the tests look at both the target and the
 * temp files left around it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>

#include "platform/io/Json.h"
#include "platform/io/LogCapture.h"
#include "platform/io/TempFolder.h"

namespace fl {
namespace {

using test::TempFolder;

TEST(JsonTest, ParseReturnsTheDocumentWithoutLogging) {
    LogCapture capture;
    const auto doc = ParseJson(R"({"a": [1, 2], "b": "c"})", "inline");
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ((*doc)["a"][1], 2);
    EXPECT_TRUE(capture.Entries().empty());
}

TEST(JsonTest, BadTextIsOneErrorNamingTheSourceAndByte) {
    struct Case {
        const char* text;
        const char* byte;
    };
    // Bytes count from 1, and an early end is reported one past the last byte: "{" fails at byte
    // 2. In {"a": tru} the literal breaks at the closing brace, which is byte 10. Text with
    // several lines gets a line and column as well, here the brace after the trailing comma.
    const Case cases[] = {
        {"", "at byte 1"},
        {"{", "at byte 2"},
        {"{\"a\": tru}", "at byte 10"},
        {"[1, 2] 3", "at byte 8"},
        {"{\"a\": \"unterminated", "at byte"},
        {"{\n  \"a\": 1,\n}", "line 3, column 1"},
    };
    for (const Case& c : cases) {
        LogCapture capture;
        EXPECT_FALSE(ParseJson(c.text, "levels/level_3.json").has_value()) << c.text;
        // Must be an ASSERT: the next line reads the first entry.
        ASSERT_EQ(capture.Entries().size(), 1u) << c.text;
        const LogEntry& entry = capture.Entries()[0];
        EXPECT_EQ(entry.level, LogLevel::Error);
        EXPECT_TRUE(entry.text.starts_with("levels/level_3.json: ")) << entry.text;
        EXPECT_NE(entry.text.find(c.byte), std::string::npos) << entry.text;
        // The library's own message prefix must be stripped.
        EXPECT_EQ(entry.text.find("json.exception"), std::string::npos) << entry.text;
    }
}

// A broken settings file once put its ad SDK key into the log through the quoted text.
TEST(JsonTest, BadTextIsNeverQuotedInTheErrorLine) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // The texts fail in different ways, each with the secret in or near the token that the
    // library's message would quote. The fourth holds "'; expected '" itself, so cutting the
    // message at the first such words would let the rest of the value through. The last is a
    // number, whose digits must stay out of the line too.
    const Case cases[] = {
        {R"({"AdSdkKey" "Qm7rSECRET"})", "expected ':'"},
        {R"({"AdSdkKey": "Qm7rSECRET)", "missing closing quote"},
        {R"({"AdSdkKey": Qm7rSECRET})", "invalid literal"},
        {R"({"AdSdkKey": "Qm7r'; expected 'SECRET)", "missing closing quote"},
        {"{\"AdSdkKey\": \"Qm7r\u0001SECRET\"}", "control character"},
        {R"({"AdSdkKey": 1e99999})", "number overflow"},
    };
    for (const Case& c : cases) {
        LogCapture capture;
        EXPECT_FALSE(ParseJson(c.text, "settings/ServicesSettings.json").has_value()) << c.text;
        ASSERT_EQ(capture.Entries().size(), 1u) << c.text;
        const std::string& line = capture.Entries()[0].text;
        EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
        EXPECT_EQ(line.find("99999"), std::string::npos) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
        EXPECT_NE(line.find("at byte"), std::string::npos) << line;
    }
}

TEST(JsonTest, ReadJsonFileReportsMissingFoldersAndBrokenFilesOnce) {
    TempFolder temp;
    TempFolder::WriteFile(temp / "good.json", R"({"speed": 2.5})");
    TempFolder::WriteFile(temp / "bad.json", R"({"speed": })");
    // Has the right extension but is a folder, so the name alone must not decide whether it is
    // read.
    std::filesystem::create_directory(temp / "folder.json");

    LogCapture capture;
    const auto good = ReadJsonFile(temp / "good.json");
    ASSERT_TRUE(good.has_value());
    EXPECT_EQ(JsonGet<double>(*good, "speed"), 2.5);
    EXPECT_TRUE(capture.Entries().empty());

    for (const char* name : {"missing.json", "bad.json", "folder.json"}) {
        // Cleared for each name so that the counts belong to one read. Checking the total as well
        // as the errors rules out an extra warning.
        capture.Clear();
        EXPECT_FALSE(ReadJsonFile(temp / name).has_value()) << name;
        EXPECT_EQ(capture.Count(LogLevel::Error), 1u) << name;
        EXPECT_EQ(capture.Entries().size(), 1u) << name;
        EXPECT_TRUE(capture.Contains(name)) << name;
    }
}

TEST(JsonTest, ReadTextFileKeepsBytesExactly) {
    TempFolder temp;
    // The length is given because the text holds a zero byte: 4 letters, 2 line-end bytes, the
    // zero, 6 letters and \xff make 14. The line end must also come back as \r\n.
    const std::string text("line\r\n\0binary\xff", 14);
    TempFolder::WriteFile(temp / "raw.bin", text);
    TempFolder::WriteFile(temp / "empty.txt", "");
    EXPECT_EQ(ReadTextFile(temp / "raw.bin"), text);
    // An empty file is a successful read of no text, not a failure.
    EXPECT_EQ(ReadTextFile(temp / "empty.txt"), "");
}

TEST(JsonTest, JsonGetReturnsOnlyValuesOfTheAskedType) {
    // The numbers sit at the edges of a 32-bit int: 4294967296 is 2^32, which would wrap to 0 if
    // merely cast, and -2147483649 is one below the smallest int.
    const Json doc = Json::parse(R"({
        "flag": true, "count": 7, "negative": -3, "fraction": 2.5, "whole": 3.0, "name": "Ferry",
        "huge": 4294967296, "tooNegative": -2147483649, "maxInt": 2147483647, "list": [1], "nothing": null
    })");

    EXPECT_EQ(JsonGet<bool>(doc, "flag"), true);
    EXPECT_EQ(JsonGet<int>(doc, "count"), 7);
    EXPECT_EQ(JsonGet<int>(doc, "negative"), -3);
    EXPECT_EQ(JsonGet<int>(doc, "maxInt"), 2147483647);
    EXPECT_EQ(JsonGet<float>(doc, "fraction"), 2.5f);
    EXPECT_EQ(JsonGet<double>(doc, "count"), 7.0);  // integers widen to floating point
    EXPECT_EQ(JsonGet<std::string>(doc, "name"), "Ferry");

    EXPECT_EQ(JsonGet<int>(doc, "fraction"), std::nullopt);
    // The kind decides, not the value: 3.0 is stored as a float and is refused as an int even
    // though nothing would be lost.
    EXPECT_EQ(JsonGet<int>(doc, "whole"), std::nullopt);
    EXPECT_EQ(JsonGet<int>(doc, "huge"), std::nullopt);
    EXPECT_EQ(JsonGet<int>(doc, "tooNegative"), std::nullopt);
    EXPECT_EQ(JsonGet<int>(doc, "flag"), std::nullopt);
    EXPECT_EQ(JsonGet<bool>(doc, "count"), std::nullopt);
    EXPECT_EQ(JsonGet<std::string>(doc, "count"), std::nullopt);
    EXPECT_EQ(JsonGet<double>(doc, "name"), std::nullopt);
    EXPECT_EQ(JsonGet<std::string>(doc, "nothing"), std::nullopt);
    EXPECT_EQ(JsonGet<int>(doc, "list"), std::nullopt);
    EXPECT_EQ(JsonGet<int>(doc, "absent"), std::nullopt);

    // Asking an array, a null or a string for a member gives nothing instead of throwing, so
    // callers need not check for an object first.
    EXPECT_EQ(JsonGet<int>(doc["list"], "0"), std::nullopt);
    EXPECT_EQ(JsonGet<int>(Json(), "count"), std::nullopt);
    EXPECT_EQ(JsonGet<std::string>(Json("text"), "name"), std::nullopt);
}

TEST(JsonTest, TypeNamesForMessages) {
    EXPECT_EQ(JsonTypeName(Json::object()), "object");
    EXPECT_EQ(JsonTypeName(Json::array()), "array");
    EXPECT_EQ(JsonTypeName(Json("s")), "string");
    EXPECT_EQ(JsonTypeName(Json(1)), "number");
    EXPECT_EQ(JsonTypeName(Json(true)), "boolean");
    EXPECT_EQ(JsonTypeName(Json()), "null");
}

TEST(AtomicWriteTest, CreatesFoldersAndReplacesTheFileLeavingNoTempBehind) {
    TempFolder temp;
    const auto path = temp / "a" / "b" / "notes.txt";
    LogCapture capture;

    // The first write has to create both folders. The next two are longer and then empty, so
    // leftover bytes from an earlier version would show.
    ASSERT_TRUE(WriteTextFileAtomic(path, "first"));
    ASSERT_TRUE(WriteTextFileAtomic(path, "second, longer than the first"));
    ASSERT_TRUE(WriteTextFileAtomic(path, ""));

    EXPECT_EQ(TempFolder::ReadFile(path), "");
    EXPECT_TRUE(AtomicTempFiles(path).empty());
    EXPECT_TRUE(capture.Entries().empty());
}

TEST(AtomicWriteTest, FailureKeepsTheOldFileAndLogsOneLine) {
    TempFolder temp;
    const auto path = temp / "save.json";
    TempFolder::WriteFile(path, "old");
    // The parent of this target is a regular file, so its folder cannot be created and the write
    // fails before any rename.
    const auto blocked = temp / "blocker" / "save.json";
    TempFolder::WriteFile(temp / "blocker", "a file where a folder should be");
    const auto folderTarget = temp / "occupied";
    // The child keeps the target folder from being empty, and it must still be there after the
    // failed write.
    std::filesystem::create_directories(folderTarget / "child");

    LogCapture capture;
    EXPECT_FALSE(WriteTextFileAtomic(blocked, "new"));
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains("blocker"));

    // The rename itself fails: a folder is in the way. The temp file must be cleaned up.
    capture.Clear();
    EXPECT_FALSE(WriteTextFileAtomic(folderTarget, "new"));
    EXPECT_EQ(capture.Entries().size(), 1u);
    EXPECT_TRUE(AtomicTempFiles(folderTarget).empty());
    EXPECT_TRUE(std::filesystem::is_directory(folderTarget / "child"));

    capture.Clear();
    // Stops after the temp file is written, as a crash at that moment would. Unlike a failed
    // rename, this leaves the temp file behind with the full new text, while the target keeps the
    // old.
    EXPECT_FALSE(WriteTextFileAtomic(path, "new", {.failBeforeRename = true}));
    EXPECT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(TempFolder::ReadFile(path), "old");
    const auto leftovers = AtomicTempFiles(path);
    ASSERT_EQ(leftovers.size(), 1u);
    EXPECT_EQ(TempFolder::ReadFile(leftovers[0]), "new");
    // The result is the number of files removed.
    EXPECT_EQ(RemoveAtomicTempFiles(path), 1u);
    EXPECT_TRUE(AtomicTempFiles(path).empty());
}

TEST(AtomicWriteTest, TempFilesGetFreshNamesAndOnlyTheirOwnAreCleared) {
    TempFolder temp;
    const auto path = temp / "save.json";
    // Two interrupted writes must leave two files, so the second may not reuse the first one's
    // name. With the plain save.json.tmp that makes three to clear. The "-notes.txt" file shares
    // the prefix but not the form of a temp name, and the last belongs to another target, so both
    // must survive.
    ASSERT_FALSE(WriteTextFileAtomic(path, "one", {.failBeforeRename = true}));
    ASSERT_FALSE(WriteTextFileAtomic(path, "two", {.failBeforeRename = true}));
    TempFolder::WriteFile(temp / "save.json.tmp", "older build");
    TempFolder::WriteFile(temp / "save.json.tmp-notes.txt", "someone else's");
    TempFolder::WriteFile(temp / "other.json.tmp-abcdef", "another file's");
    EXPECT_EQ(AtomicTempFiles(path).size(), 3u);
    EXPECT_EQ(RemoveAtomicTempFiles(path), 3u);
    EXPECT_TRUE(std::filesystem::exists(temp / "save.json.tmp-notes.txt"));
    EXPECT_TRUE(std::filesystem::exists(temp / "other.json.tmp-abcdef"));
}

TEST(ReadTextFileTest, OnlyRegularFilesUpToTheCapAreRead) {
    TempFolder temp;
    const auto fifo = temp / "pipe";
    // Opening a pipe for reading normally waits for a writer, and none exists here, so a reader
    // that opened it like a file could hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // One byte over the cap of 100 passed below. The file of exactly 100 bytes is read, so the
    // limit is inclusive.
    TempFolder::WriteFile(temp / "big.txt", std::string(101, 'x'));
    TempFolder::WriteFile(temp / "fits.txt", std::string(100, 'x'));
    struct Case {
        std::filesystem::path path;
        const char* says;
    };
    const Case refused[] = {
        {fifo, "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {temp.Path(), "is a folder"},
        {temp / "big.txt", "larger than 100 bytes"},
        {temp / "absent.txt", "file not found"},
    };
    for (const Case& c : refused) {
        LogCapture capture;
        EXPECT_EQ(ReadTextFile(c.path, 100), std::nullopt) << c.path;
        ASSERT_EQ(capture.Entries().size(), 1u) << c.path;
        // Path and reason are matched as one piece, which also fixes their order and the colon
        // between them.
        EXPECT_TRUE(capture.Contains(c.path.string() + ": " + c.says)) << capture.Entries()[0].text;
    }
    EXPECT_EQ(ReadTextFile(temp / "fits.txt", 100), std::string(100, 'x'));
}

TEST(JsonTest, DeepNestingIsRefusedBeforeParsingWithOneLine) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // A second brace straight after the first is already a syntax error, yet the depth message is
    // expected. The depth check therefore has to run over the text before the parser sees it.
    const std::string deepReference = R"({"components": [{"type": "T", "_target": )" + std::string(5000, '{') + "}";
    // Exactly MAX_JSON_DEPTH levels, the deepest nesting still accepted.
    const std::string justInside = std::string(MAX_JSON_DEPTH, '[') + std::string(MAX_JSON_DEPTH, ']');
    // Brackets in a string do not count as nesting. The escaped quote near the end must not close
    // the string for the depth check, or the brackets after it would be counted.
    const std::string bracketsInText = R"({"text": ")" + std::string(5000, '[') + R"(\"[{"})";
    for (const std::string* text : {&deep, &deepReference}) {
        LogCapture capture;
        EXPECT_EQ(ParseJson(*text, "levels/Deep.json"), std::nullopt);
        ASSERT_EQ(capture.Entries().size(), 1u);
        EXPECT_TRUE(capture.Contains("levels/Deep.json: nested deeper than 100 levels at byte")) << capture.Entries()[0].text;
    }
    LogCapture capture;
    EXPECT_TRUE(ParseJson(justInside, "ok.json").has_value());
    EXPECT_TRUE(ParseJson(bracketsInText, "ok.json").has_value());
    EXPECT_TRUE(capture.Entries().empty());
}

}  // namespace
}  // namespace fl
