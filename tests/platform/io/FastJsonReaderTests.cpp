#include "platform/io/FastJsonReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>

#include "platform/io/Json.h"
#include "support/JsonIdentical.h"

namespace fl {
namespace {

using namespace std::string_view_literals;
using test::JsonIdentical;
using Kind = Json::value_t;

// What nlohmann's strict parser makes of `text`: its value, or discarded when it refuses.
Json Reference(std::string_view text) {
    return Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
}

std::string Printable(std::string_view text) {
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            shown += c;
        } else {
            constexpr std::string_view HEX = "0123456789ABCDEF";
            shown += "\\x";
            shown += HEX[byte >> 4];
            shown += HEX[byte & 0xF];
        }
    }
    return shown.size() > 120 ? shown.substr(0, 120) + "..." : shown;
}

// The reader's whole contract: what nlohmann takes it takes, building the identical value, and
// what nlohmann refuses it refuses.
void ExpectSameAsReference(std::string_view text, Kind expected) {
    const Json reference = Reference(text);
    const std::optional<Json> fast = FastJsonReader::Read(text, MAX_JSON_DEPTH);
    // The expected kind pins down nlohmann's own behaviour, which the table relies on.
    EXPECT_EQ(reference.type(), expected) << Printable(text);
    if (reference.is_discarded()) {
        EXPECT_FALSE(fast.has_value()) << Printable(text) << " read as " << fast->dump();
    } else {
        ASSERT_TRUE(fast.has_value()) << Printable(text);
        EXPECT_TRUE(JsonIdentical(*fast, reference))
            << Printable(text) << ": " << fast->dump() << " (" << fast->type_name() << ") against "
            << reference.dump() << " (" << reference.type_name() << ")";
    }
}

struct Case {
    std::string_view text;
    Kind kind;  // discarded: refused
};

TEST(FastJsonReaderTest, NumbersTakeNlohmannsKindAndValueAtEveryBoundary) {
    const std::string manyZeros(400, '0');
    const std::string hugeInteger = "1" + manyZeros;
    const std::string longFraction = "0." + manyZeros + "1";
    const std::string longMantissa = "3." + std::string(800, '3') + "e-5";
    const Case cases[] = {
        {"0", Kind::number_unsigned},
        {"-0", Kind::number_integer},
        {"-0.0", Kind::number_float},
        {"0.0", Kind::number_float},
        {"-0e0", Kind::number_float},
        {"7", Kind::number_unsigned},
        {"-7", Kind::number_integer},
        {"9223372036854775807", Kind::number_unsigned},
        {"9223372036854775808", Kind::number_unsigned},
        {"18446744073709551615", Kind::number_unsigned},
        {"18446744073709551616", Kind::number_float},
        {"-9223372036854775808", Kind::number_integer},
        {"-9223372036854775809", Kind::number_float},
        {"-18446744073709551616", Kind::number_float},
        {"123456789012345678901234567890", Kind::number_float},
        {hugeInteger, Kind::discarded},  // beyond a double: nlohmann's overflow error
        {"1e2", Kind::number_float},
        {"1E+2", Kind::number_float},
        {"1e-2", Kind::number_float},
        {"2.5", Kind::number_float},
        {"0.1", Kind::number_float},
        {"1.7976931348623157e308", Kind::number_float},
        {"1.7976931348623159e308", Kind::discarded},
        {"1e309", Kind::discarded},
        {"1e400", Kind::discarded},
        {"-1e400", Kind::discarded},
        {"1e-400", Kind::number_float},  // too small: zero
        {"-1e-400", Kind::number_float},
        {"4.9e-324", Kind::number_float},  // the smallest subnormal
        {"2e-324", Kind::number_float},
        {"2.2250738585072011e-308", Kind::number_float},
        {"2.2250738585072014e-308", Kind::number_float},
        {"9007199254740993.0", Kind::number_float},
        {"1.00000000000000011102230246251565404236316680908203125", Kind::number_float},  // a tie
        {"1.00000000000000011102230246251565404236316680908203126", Kind::number_float},
        {longFraction, Kind::number_float},
        {longMantissa, Kind::number_float},
        {"1e0000000000000000000001", Kind::number_float},
        // Short decimals are read as digits times or over an exact power of ten; the edges of that.
        {"123456789012345e-22", Kind::number_float},
        {"-12345678901234.5", Kind::number_float},
        {"1234567890123456e-3", Kind::number_float},
        {"0.000000000000000000000123", Kind::number_float},
        {"0.0000000000000000000001", Kind::number_float},
        {"1e22", Kind::number_float},
        {"1e23", Kind::number_float},
        {"9.5e-23", Kind::number_float},
        {"0.3e-0", Kind::number_float},
        {"-0.0e5", Kind::number_float},
        {"0e400", Kind::number_float},
        {"[1.5,-2,3e1]", Kind::array},
        {"01", Kind::discarded},
        {"-01", Kind::discarded},
        {"00", Kind::discarded},
        {"-", Kind::discarded},
        {"+1", Kind::discarded},
        {"- 1", Kind::discarded},
        {"1.", Kind::discarded},
        {".5", Kind::discarded},
        {"1.e5", Kind::discarded},
        {"1e", Kind::discarded},
        {"1e+", Kind::discarded},
        {"1.5.2", Kind::discarded},
        {"0x10", Kind::discarded},
        {"1f", Kind::discarded},
        {"Infinity", Kind::discarded},
        {"-Infinity", Kind::discarded},
        {"NaN", Kind::discarded},
    };
    for (const Case& c : cases) ExpectSameAsReference(c.text, c.kind);

    // The value itself, where a wrong one would still be of the right kind.
    EXPECT_EQ(FastJsonReader::Read("-9223372036854775808", MAX_JSON_DEPTH)->get<std::int64_t>(), INT64_MIN);
    EXPECT_TRUE(std::signbit(FastJsonReader::Read("-0.0", MAX_JSON_DEPTH)->get<double>()));
    EXPECT_EQ(FastJsonReader::Read("4.9e-324", MAX_JSON_DEPTH)->get<double>(),
              std::numeric_limits<double>::denorm_min());
}

TEST(FastJsonReaderTest, StringsDecodeEscapesAndCheckUtf8AsNlohmannDoes) {
    const Case cases[] = {
        {R"("")", Kind::string},
        {R"("plain text")", Kind::string},
        {R"("\"\\\/\b\f\n\r\t")", Kind::string},
        {R"("a\u0041\u00e9\u20AC\uFFFFz")", Kind::string},
        {R"("\u0000")", Kind::string},
        {R"("\ud83d\ude00")", Kind::string},  // a surrogate pair: one code point
        {R"("\uDBFF\uDFFF")", Kind::string},
        {R"("\uD83D")", Kind::discarded},  // a high surrogate alone
        {R"("\uDE00")", Kind::discarded},  // a low surrogate alone
        {R"("\ud83d\u0041")", Kind::discarded},
        {R"("\ud83d\ud83d")", Kind::discarded},
        {R"("\ud83dx")", Kind::discarded},
        {R"("\ud83d\")", Kind::discarded},
        {R"("\u12")", Kind::discarded},
        {R"("\u12G4")", Kind::discarded},
        {R"("\x41")", Kind::discarded},
        {R"("\'")", Kind::discarded},
        {R"("\)", Kind::discarded},
        {R"("unterminated)", Kind::discarded},
        {"\"\xC3\xA9\"", Kind::string},
        {"\"\xE2\x82\xAC\"", Kind::string},
        {"\"\xF0\x9F\x98\x80\"", Kind::string},
        {"\"\xF4\x8F\xBF\xBF\"", Kind::string},     // U+10FFFF, the last code point
        {"\"\xED\x9F\xBF\"", Kind::string},         // just below the surrogates
        {"\"\xEE\x80\x80\"", Kind::string},         // just above them
        {"\"\x7F\"", Kind::string},                 // DEL is no control character here
        {"\"\xF4\x90\x80\x80\"", Kind::discarded},  // past U+10FFFF
        {"\"\xC0\xAF\"", Kind::discarded},          // overlong forms
        {"\"\xC1\xBF\"", Kind::discarded},
        {"\"\xE0\x80\xAF\"", Kind::discarded},
        {"\"\xF0\x8F\xBF\xBF\"", Kind::discarded},
        {"\"\xED\xA0\x80\"", Kind::discarded},  // an encoded surrogate
        {"\"\x80\"", Kind::discarded},          // a continuation byte alone
        {"\"\xC3\"", Kind::discarded},          // cut short by the closing quote
        {"\"\xE2\x82\"", Kind::discarded},
        {"\"\xC3", Kind::discarded},  // cut short by the end of the text
        {"\"\xF5\x80\x80\x80\"", Kind::discarded},
        {"\"\xFF\"", Kind::discarded},
        {"\"a\x01z\"", Kind::discarded},  // raw control characters
        {"\"a\tz\"", Kind::discarded},
        {"\"a\nz\"", Kind::discarded},
        {"\"a\0z\""sv, Kind::discarded},
        {"\"\x1F\"", Kind::discarded},
        {R"({"k\u00e9y\n": "v"})", Kind::object},
        {"{\"\xC3\x28\": 1}", Kind::discarded},
    };
    for (const Case& c : cases) ExpectSameAsReference(c.text, c.kind);
    EXPECT_EQ(FastJsonReader::Read(R"("a\ud83d\ude00\u00e9\n")", MAX_JSON_DEPTH)->get<std::string>(),
              "a\xF0\x9F\x98\x80\xC3\xA9\n");
}

TEST(FastJsonReaderTest, StructureWhitespaceAndTrailingTextAsNlohmann) {
    const Case cases[] = {
        {"{}", Kind::object},
        {"[]", Kind::array},
        {"[[],{},[{}]]", Kind::array},
        {R"({"a": [], "b": {}, "c": ""})", Kind::object},
        {R"({"a": 1, "a": 2})", Kind::object},  // the later of repeated keys
        {R"({"a": {"deep": [1]}, "b": 0, "a": [true]})", Kind::object},
        {R"({"b": 1, "a": 2, "c": {"z": null, "y": false}})", Kind::object},
        // Members in key-byte order: capitals before small letters, a prefix before its longer
        // keys, bytes from 0x80 on last; an escaped key meets its plain twin as a repeat.
        {R"({"b": 1, "B": 2, "\u00e9": 3, "a\u0000b": 4, "": 5, "ab": 6, "a": 7, "\u0062": 8})", Kind::object},
        {R"({"\u0062": 1, "b": 2, "a": {"\n": [], "\t": {}}})", Kind::object},
        {"true", Kind::boolean},
        {"false", Kind::boolean},
        {"null", Kind::null},
        {"[true,false,null]", Kind::array},
        {" \t\r\n[ 1 ,\t2 ]\r\n ", Kind::array},
        // Indentation: runs of spaces shorter and longer than a word, broken by other whitespace.
        {"[\n                 1,\n       \t          2,   \r\n                        [ ]   ]", Kind::array},
        {"[1,                \f2]", Kind::discarded},
        {"\xEF\xBB\xBF{}", Kind::object},  // a byte order mark
        {"\xEF\xBB\xBF \n[1]", Kind::array},
        {"\xEF\xBB\xBF", Kind::discarded},
        {"\xEF\xBB{}", Kind::discarded},
        {" \xEF\xBB\xBF{}", Kind::discarded},
        {"{}\xEF\xBB\xBF", Kind::discarded},
        {"", Kind::discarded},
        {" \n ", Kind::discarded},
        {"\f1", Kind::discarded},  // only four whitespace characters
        {"\v1", Kind::discarded},
        {"\xC2\xA0" "1", Kind::discarded},
        {"1 2", Kind::discarded},
        {"{} x", Kind::discarded},
        {"[1]]", Kind::discarded},
        {"[1] \0"sv, Kind::array},  // a zero byte ends the text for nlohmann
        {"[1]\0trailing"sv, Kind::array},
        {"\0"sv, Kind::discarded},
        {"[1,\0]"sv, Kind::discarded},
        {"1 /* note */", Kind::discarded},
        {"// note\n1", Kind::discarded},
        {"[1,]", Kind::discarded},
        {"[,1]", Kind::discarded},
        {"[1 2]", Kind::discarded},
        {"[", Kind::discarded},
        {"]", Kind::discarded},
        {"{", Kind::discarded},
        {"{,}", Kind::discarded},
        {R"({"a":1,})", Kind::discarded},
        {R"({"a"})", Kind::discarded},
        {R"({"a" 1})", Kind::discarded},
        {R"({"a":})", Kind::discarded},
        {R"({"a":1 "b":2})", Kind::discarded},
        {R"({"a":1]})", Kind::discarded},
        {"{1:2}", Kind::discarded},
        {"{'a':1}", Kind::discarded},
        {"tru", Kind::discarded},
        {"nul", Kind::discarded},
        {"True", Kind::discarded},
        {"nullx", Kind::discarded},
        {"[truefalse]", Kind::discarded},
    };
    for (const Case& c : cases) ExpectSameAsReference(c.text, c.kind);
    EXPECT_EQ(FastJsonReader::Read(R"({"a": 1, "a": 2})", MAX_JSON_DEPTH)->at("a"), 2);

    // Objects larger than the small-object sort, in reverse order and with repeats.
    std::string large = "{";
    for (int i = 99; i >= 0; --i) large += "\"k" + std::to_string(i % 70) + "\": " + std::to_string(i) + ",";
    large += R"("k5": "last"})";
    ExpectSameAsReference(large, Kind::object);
}

TEST(FastJsonReaderTest, NestingUpToTheLimitIsReadAndDeeperRefused) {
    const auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += i % 2 == 0 ? "[" : R"({"k":)";
        text += "0";
        for (int i = depth - 1; i >= 0; --i) text += i % 2 == 0 ? "]" : "}";
        return text;
    };
    for (const int depth : {1, 2, 99, 100}) {
        const std::string text = nested(depth);
        ExpectSameAsReference(text, Kind::array);
    }
    // Deeper than the limit: refused, so that the caller's full parse says so with its place.
    EXPECT_FALSE(FastJsonReader::Read(nested(101), MAX_JSON_DEPTH).has_value());
    EXPECT_FALSE(FastJsonReader::Read(std::string(100000, '[') + std::string(100000, ']'), MAX_JSON_DEPTH));
    EXPECT_TRUE(FastJsonReader::Read("[[[0]]]", 3).has_value());
    EXPECT_FALSE(FastJsonReader::Read("[[[0]]]", 2).has_value());
    // Brackets inside strings are text, not nesting.
    ExpectSameAsReference(R"(["[[[[", "{{{{"])", Kind::array);
}

TEST(FastJsonReaderTest, EveryShippedDocumentReadsAsNlohmannReadsIt) {
    const char* content = std::getenv("FL_CONTENT_DIR");
    ASSERT_NE(content, nullptr);
    int documents = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(content)) {
        if (entry.path().extension() != ".json") continue;
        const std::optional<std::string> text = ReadTextFile(entry.path());
        ASSERT_TRUE(text.has_value()) << entry.path();
        SCOPED_TRACE(entry.path().string());
        ExpectSameAsReference(*text, Reference(*text).type());
        EXPECT_TRUE(FastJsonReader::Read(*text, MAX_JSON_DEPTH).has_value());
        ++documents;
    }
    EXPECT_GT(documents, 0);
}

}  // namespace
}  // namespace fl
