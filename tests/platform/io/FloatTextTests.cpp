// The browser build's floating-point charconv must give what the standard library gives here.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <system_error>

#include "platform/io/FloatText.h"

namespace fl {
namespace {

// Gives the expected text. The result code goes unchecked because 512 characters hold every form
// asked for here: the longest are fixed doubles, with at most 309 digits before the point or some
// 325 after it.
template <class T, class... Format>
std::string Standard(T value, Format... format) {
    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, format...);
    return std::string(buffer, result.ptr);
}

template <class T, class... Format>
std::string Ours(T value, Format... format) {
    char buffer[512];
    const auto result = FloatText::ToChars(buffer, buffer + sizeof(buffer), value, format...);
    EXPECT_EQ(result.ec, std::errc{});
    return std::string(buffer, result.ptr);
}

// Compares six forms: the plain one, shortest fixed and scientific, then three with a set
// precision, where rounding matters. 2.5 with precision 0, for instance, is an exact tie between 2
// and 3.
template <class T>
void ExpectSameText(T value) {
    SCOPED_TRACE(Standard(value));
    EXPECT_EQ(Ours(value), Standard(value));
    EXPECT_EQ(Ours(value, std::chars_format::fixed), Standard(value, std::chars_format::fixed));
    EXPECT_EQ(Ours(value, std::chars_format::scientific), Standard(value, std::chars_format::scientific));
    EXPECT_EQ(Ours(value, std::chars_format::fixed, 0), Standard(value, std::chars_format::fixed, 0));
    EXPECT_EQ(Ours(value, std::chars_format::fixed, 3), Standard(value, std::chars_format::fixed, 3));
    EXPECT_EQ(Ours(value, std::chars_format::scientific, 14), Standard(value, std::chars_format::scientific, 14));
}

TEST(FloatTextTest, WritesWhatTheStandardLibraryWrites) {
    // The plain form picks the shorter notation, so the values sit on both sides of that choice:
    // 100.0 is "100" but 1e15 is "1e+15".
    const double doubles[] = {0.0, -0.0, 1.0, -1.5, 0.1, 100.0, 1e15, 1e16, 123456789012345680.0, 1e21, 1e-5, 1.5e-7,
                              0.30000000000000004, 5e-324, std::numeric_limits<double>::max(), 2.5, 0.125, 1e100,
                              std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (double value : doubles) ExpectSameText(value);
    // Floats need their own shortest digits: 0.1f is "0.1", while the same value widened to double
    // would need many more.
    const float floats[] = {0.f, 1.f, 0.1f, 16777216.f, 3.4028235e38f, 1e-45f, 0.3f, -2.75f, 1e10f, 123456.79f};
    for (float value : floats) ExpectSameText(value);
    // A fixed seed gives the same bit patterns on each run, so a failure can be repeated. Random
    // bits reach the whole exponent range, not just everyday sizes.
    std::mt19937_64 random(7);
    for (int i = 0; i < 2000; ++i) {
        const auto bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof(value));
        if (std::isnan(value)) continue;
        ExpectSameText(value);
        ExpectSameText(static_cast<float>(value));
    }
}

TEST(FloatTextTest, ATooSmallBufferIsAnError) {
    // "12345" needs five characters and there are three. The end pointer is part of the error
    // contract, as with std::to_chars.
    char buffer[3];
    const auto result = FloatText::ToChars(buffer, buffer + sizeof(buffer), 12345.0);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
    EXPECT_EQ(result.ptr, buffer + sizeof(buffer));
}

TEST(FloatTextTest, ReadsWhatTheStandardLibraryReads) {
    struct Case {
        const char* text;
        std::chars_format format;
    };
    // Many cases stop early: "12abc" ends after 12, "0x1p3" after the 0, and "1e5" in fixed format
    // after the 1. "3.4e39" fits a double but not a float.
    const Case cases[] = {
        {"1.5", std::chars_format::general}, {"-0.25e3", std::chars_format::general}, {"1e400", std::chars_format::general},
        {"1e-400", std::chars_format::general}, {"inf", std::chars_format::general}, {"-nan", std::chars_format::general},
        {"12abc", std::chars_format::general}, {"+1", std::chars_format::general}, {" 1", std::chars_format::general},
        {"0x1p3", std::chars_format::general}, {"", std::chars_format::general}, {"-", std::chars_format::general},
        {".5", std::chars_format::general}, {"1e5", std::chars_format::fixed}, {"5.", std::chars_format::general},
        {"e5", std::chars_format::general}, {"3.4e39", std::chars_format::general},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const char* end = c.text + std::strlen(c.text);
        // 42 marks an untouched result: where the library leaves the value alone on failure, ours
        // must too.
        double standard = 42.0, ours = 42.0;
        const auto a = std::from_chars(c.text, end, standard, c.format);
        const auto b = FloatText::FromChars(c.text, end, ours, c.format);
        EXPECT_EQ(b.ec, a.ec);
        EXPECT_EQ(b.ptr - c.text, a.ptr - c.text);
        // NaN never equals itself, so for "-nan" only the error code and the end offset are
        // compared.
        if (!std::isnan(standard)) {
            EXPECT_EQ(ours, standard);
        }
        float standardFloat = 42.f, ourFloat = 42.f;
        const auto fa = std::from_chars(c.text, end, standardFloat, c.format);
        const auto fb = FloatText::FromChars(c.text, end, ourFloat, c.format);
        EXPECT_EQ(fb.ec, fa.ec);
        EXPECT_EQ(fb.ptr - c.text, fa.ptr - c.text);
        if (!std::isnan(standardFloat)) {
            EXPECT_EQ(ourFloat, standardFloat);
        }
    }
}

}  // namespace
}  // namespace fl
