/*
 * Holds JsonDocument to the behaviour of the plain Json readers: the same text, values and files
 * go through both, and the results, error texts and log lines must agree. A document is built from
 * text, a file or a Json value, then read through JsonNode handles that start at Root() and step
 * down by key or index. Each document is kept in a local while its nodes are in use.
 */
#include "platform/io/JsonDocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/io/Json.h"
#include "platform/io/LogCapture.h"
#include "support/JsonIdentical.h"

namespace fl {
namespace {

using test::JsonIdentical;

// Bad text is recorded as a failure and gives an empty document, so the test carries on without
// reading an empty optional. ASSERT_TRUE cannot be used here, since it returns without a value.
JsonDocument Parsed(const std::string& text) {
    std::optional<JsonDocument> document = ParseJsonDocument(text, "test");
    EXPECT_TRUE(document.has_value()) << text;
    return document ? std::move(*document) : JsonDocument{};
}

std::vector<std::string> KeysOf(JsonNode object) {
    std::vector<std::string> keys;
    for (const JsonNode member : object) keys.emplace_back(member.Key());
    return keys;
}

TEST(JsonDocumentTest, MembersIterateInMapOrderAndAreFoundByKey) {
    // Eight members are written but seven keys remain, because the later "b" replaces the first.
    // The expected order is by bytes: the empty key, B (0x42), a (0x61), then a with a zero byte,
    // and \xC3\xA9 last. That zero byte is why the expected key is built with its length.
    const JsonDocument document =
        Parsed(R"({"b": 1, "B": 2, "\u00e9": 3, "a\u0000b": 4, "": 5, "a": 6, "b": "again", "k\"ey": 7})");
    const JsonNode root = document.Root();
    EXPECT_EQ(KeysOf(root), (std::vector<std::string>{"", "B", "a", std::string("a\0b", 3), "b", "k\"ey", "\xC3\xA9"}));
    EXPECT_EQ(root.Member("b").String(), "again");
    EXPECT_EQ(root.Member("k\"ey").Number<int>(), 7);
    EXPECT_EQ(root.Member("").Number<int>(), 5);
    EXPECT_FALSE(root.Member("c"));
    EXPECT_FALSE(root.Member("b").Member("b"));  // not an object: nothing inside
    // An index into an object counts in sorted order: the empty key comes first though it was
    // written fifth.
    EXPECT_EQ(root[0].Key(), "");

    // Larger objects are searched by halves; every key is still found, absent ones are not.
    std::string large = "{";
    // Byte order differs from number order here: key10 comes before key2, so a search that assumed
    // the written order would miss keys.
    for (int i = 0; i < 40; ++i) large += "\"key" + std::to_string(i) + "\": " + std::to_string(i) + ",";
    large += R"("zz": null})";
    const JsonDocument many = Parsed(large);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(many.Root().Member("key" + std::to_string(i)).Unsigned(), unsigned(i));
    EXPECT_TRUE(many.Root().Member("zz").is_null());
    // The absent keys probe the edges of the search: "" sorts before all members and "zzz" after
    // them, "key" is a prefix of forty of them, and "key40" falls between key4 and key5.
    for (const char* absent : {"", "key", "key40", "zzz", "a"}) EXPECT_FALSE(many.Root().Member(absent)) << absent;
}

TEST(JsonDocumentTest, ValuesKeepNlohmannsKindsAndConversions) {
    const JsonDocument document =
        Parsed(R"([18446744073709551615, -9223372036854775808, -0, 2.5, -0.0, true, null, "a\nb", [], {}])");
    const JsonNode root = document.Root();
    ASSERT_EQ(root.size(), 10u);
    EXPECT_TRUE(root[0].is_number_unsigned());
    EXPECT_EQ(root[0].Unsigned(), UINT64_MAX);
    EXPECT_EQ(root[0].Number<float>(), static_cast<float>(UINT64_MAX));
    EXPECT_EQ(root[1].type(), Json::value_t::number_integer);
    EXPECT_EQ(root[1].Integer(), INT64_MIN);
    // A minus sign makes -0 a signed integer, while -0.0 below is a float. Its sign is checked
    // with signbit because -0.0 == 0.0 is true.
    EXPECT_EQ(root[2].type(), Json::value_t::number_integer);
    EXPECT_EQ(root[3].Number<int>(), 2);  // truncated, as get<int>() does
    EXPECT_TRUE(std::signbit(root[4].Float()));
    EXPECT_TRUE(root[5].Bool());
    EXPECT_EQ(root[7].String(), "a\nb");
    EXPECT_TRUE(root[8].is_array() && root[8].empty());
    EXPECT_FALSE(root[10]);  // past the end: an empty handle, which reads as nothing
    EXPECT_EQ(root[10].size(), 0u);
    const Json reference = Json::parse(R"([1, -1, 1.5, true, null, "s", [], {}])");
    const JsonDocument kinds = JsonDocument::FromJson(reference);
    for (std::size_t i = 0; i < reference.size(); ++i) {
        EXPECT_EQ(JsonTypeName(kinds.Root()[i]), JsonTypeName(reference[i]));
    }
    EXPECT_EQ(JsonTypeName(JsonNode{}), "null");
}

// A value built in memory may nest far deeper than any text is let in; turning it into a document
// must not recurse per level.
TEST(JsonDocumentTest, FromJsonTakesAnyValueAndGivesItBack) {
    const Json tricky = Json::parse(
        R"({"z": [1, -2, 3.25, "\u00e9\ud83d\ude00", {"b": {}, "a": []}], "a": null, "m": {"k": [true, false]}})");
    const JsonDocument document = JsonDocument::FromJson(tricky);
    EXPECT_TRUE(JsonIdentical(document.ToJson(), tricky)) << document.ToJson().dump();
    EXPECT_EQ(document.Root().Member("z")[3].String(), "\xC3\xA9\xF0\x9F\x98\x80");

    Json deep = Json::array();
    Json* inner = &deep;
    // The pointer moves to each new innermost array. No array is added to after its one child goes
    // in, so the pointer is never left behind by a reallocation.
    for (int i = 0; i < 200000; ++i) inner = &inner->emplace_back(Json::array());
    const JsonDocument deepDocument = JsonDocument::FromJson(deep);
    JsonNode node = deepDocument.Root();
    int depth = 0;
    // The innermost array is empty, so its size of 0 ends the walk. The outermost array is not
    // counted, which leaves exactly the 200000 added ones.
    while (node.size() == 1) {
        node = node[0];
        ++depth;
    }
    EXPECT_EQ(depth, 200000);
    EXPECT_TRUE(JsonIdentical(JsonDocument::FromJson(Json()).ToJson(), Json()));
}

TEST(JsonDocumentTest, BadTextSaysWhatParseJsonSays) {
    const std::string deep = std::string(101, '[') + std::string(101, ']');
    // The last text has 101 brackets, one more than the depth limit of 100. It is passed as a C
    // string so that all list elements have one type.
    for (const std::string text : {"", "{\"a\": }", "[1, 2", "\"\\ud800\"", "1e400", "{} x", deep.c_str()}) {
        std::string expected;
        // ParseJson supplies the expected wording, so this test need not change when the messages
        // do. The check for a non-empty error rules out two readers agreeing on silence.
        EXPECT_FALSE(ParseJson(text, "doc.json", expected).has_value());
        std::string error;
        EXPECT_FALSE(ParseJsonDocument(text, "doc.json", error).has_value()) << text;
        EXPECT_EQ(error, expected);
        EXPECT_FALSE(error.empty());
    }
}

TEST(JsonDocumentTest, FileReadersLogAsTheValueReaders) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "fl-json-document-test";
    std::filesystem::create_directories(folder);
    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the path is returned.
    const auto write = [&](const char* name, const std::string& text) {
        std::ofstream(folder / name) << text;
        return folder / name;
    };
    const std::filesystem::path files[] = {
        folder / "missing.json", folder, write("list.json", "[1, 2]"), write("broken.json", "{\"a\": tru}"),
        write("fine.json", "{\"a\": [1, {\"b\": \"\\u0041\"}]}")};
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        for (const bool object : {false, true}) {
            LogCapture log;
            const std::optional<Json> value = object ? ReadJsonObjectFile(file) : ReadJsonFile(file);
            // A copy, taken before the second reader logs into the same capture.
            const std::vector<LogEntry> expected = log.Entries();
            const std::optional<JsonDocument> document =
                object ? ReadJsonDocumentObjectFile(file) : ReadJsonDocumentFile(file);
            ASSERT_EQ(document.has_value(), value.has_value());
            if (value) {
                EXPECT_TRUE(JsonIdentical(document->ToJson(), *value));
            }
            // Both readers logged here: with n expected lines, entries 0 to n-1 come from the
            // value reader and n to 2n-1 from the document reader.
            ASSERT_EQ(log.Entries().size(), 2 * expected.size());
            for (std::size_t i = 0; i < expected.size(); ++i) {
                EXPECT_EQ(log.Entries()[expected.size() + i].text, expected[i].text);
            }
            // Only the fine file, and the list where any value will do, read without a word.
            EXPECT_EQ(expected.empty(), file == files[4] || (!object && file == files[2]));
        }
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace fl
