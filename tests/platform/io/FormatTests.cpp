/*
 * Pins down how Format fills numbered placeholders: arguments may be reused or taken in any order,
 * and each has a fixed text form. Braces that name no given argument stay in the output. The
 * pattern is gone through once, so inserted text is not searched for placeholders.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/io/Format.h"

namespace fl {
namespace {

TEST(FormatTest, ReplacesPlaceholdersWithTextForms) {
    EXPECT_EQ(Format("(0001) Level with index {0} not found", 12), "(0001) Level with index 12 not found");
    EXPECT_EQ(Format("{1} then {0}, {1} again", "a", std::string("b")), "b then a, b again");
    EXPECT_EQ(Format("{0}/{1}", true, false), "True/False");
    EXPECT_EQ(Format("{0} {1} {2} {3}", 1.5f, 0.1, 2.0, -3.25), "1.5 0.1 2 -3.25");
    // The float is written with its own shortest digits, not those of a double, and 100000000
    // stays in plain digits though 1e+08 is shorter.
    EXPECT_EQ(Format("{0} {1} {2}", 1.0f / 3.0f, 100000000.0, 0.0), "0.33333334 100000000 0");
    EXPECT_EQ(Format("{0} {1}", 1e20, 2.5e-7), "1e+20 2.5e-07");
    EXPECT_EQ(Format("{0}{1}{2}", 'x', std::string_view("yz"), -7L), "xyz-7");
    EXPECT_EQ(Format("{0}", static_cast<unsigned char>(200)), "200");
    const char* none = nullptr;
    EXPECT_EQ(Format("[{0}]", none), "[]");
}

TEST(FormatTest, LeavesAnythingThatIsNotAKnownPlaceholderAsWritten) {
    struct Case {
        const char* pattern;
        const char* expected;
    };
    // Doubled braces are no escape: in "{{0}}" the inner {0} becomes a and the outer pair stays.
    const Case cases[] = {
        {"{2} missing", "{2} missing"},
        {"{0}{1}{9}", "ab{9}"},
        {"{}", "{}"},
        {"{x}", "{x}"},
        {"{0", "{0"},
        {"{ 0}", "{ 0}"},
        {"{{0}}", "{a}"},
        {"{99999999999999999999999}", "{99999999999999999999999}"},
        {"no braces", "no braces"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Format(c.pattern, "a", "b"), c.expected) << "pattern: " << c.pattern;
    }
}

TEST(FormatTest, SubstitutedTextIsNotExpandedAgain) {
    EXPECT_EQ(Format("{0} {1}", "{1}", "b"), "{1} b");
    EXPECT_EQ(Format("none {0}"), "none {0}");
}

}  // namespace
}  // namespace fl
