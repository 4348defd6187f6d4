/*
 * Checks how numbers and durations become text. PrettyPrint is used through static calls and
 * remembers the suffixes and the Localization given to Init, so the fixture calls Init again
 * before each test. Large values are split into a mantissa and a count of thousands; the count
 * selects a suffix such as K or M, or a power of ten when the suffixes run out.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include "content/PrettyPrint.h"

namespace fl::test {
namespace {

class PrettyPrintTest : public ::testing::Test {
protected:
    // Initialize comes before Init because Init reads the suffix texts in the language that is
    // current at that moment. A test may call this again to swap the whole table.
    void InitWith(std::vector<LocalizationData> entries) {
        localization.Data() = std::move(entries);
        localization.Initialize();
        PrettyPrint::Init(localization);
    }
    void SetUp() override {
        InitWith({{"exp3", {"т", "K"}}, {"exp6", {"м", "M"}}, {"DD", {"д", "d"}}, {"HH", {"ч", "h"}},
                  {"MM", {"м", "m"}}, {"SS", {"с", "s"}}});
    }

    // A member and not a local of InitWith, because UpdateLocalization reads it again after Init
    // has returned.
    Localization localization;
};

struct FormatCase {
    float value;
    const char* expected;
};

TEST_F(PrettyPrintTest, FormatsLargeNumbersWithLocalisedSuffixes) {
    // 123456 is 123.456 thousands and prints as 123.46K; 999999 is 999.999 thousands, and rounding
    // gives 1000K without moving on to M. A mantissa of 1.5 shows two decimals and 12 shows one,
    // whatever the pattern. 1e9 is past the two suffixes and ends in e9. Negative numbers are not
    // shortened, and -0.001 rounds to "0" without a minus.
    const FormatCase cases[] = {
        {999.f, "999"},         {999.999f, "1000"},    {1000.f, "1.00K"},       {1500.f, "1.50K"},
        {12000.f, "12.0K"},     {123456.f, "123.46K"}, {999999.f, "1000K"},     {1000000.f, "1.00M"},
        {1000000000.f, "1.00e9"}, {-5000.f, "-5000"},  {0.f, "0"},              {1.005f, "1"},
        {2.5f, "2.5"},          {-0.001f, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(PrettyPrint::ToFormattedString(c.value, "0.##"), c.expected) << c.value;
}

TEST_F(PrettyPrintTest, SuffixesFollowTheLanguageCurrentAtInit) {
    localization.SetLanguage(Language::Ru);
    // Changing the language alone does nothing here; the suffixes are a copy that lasts until
    // UpdateLocalization.
    EXPECT_EQ(PrettyPrint::ToFormattedString(1500.f, "0.##"), "1.50K");
    PrettyPrint::UpdateLocalization();
    EXPECT_EQ(PrettyPrint::ToFormattedString(1500.f, "0.##"), "1.50т");
}

TEST_F(PrettyPrintTest, WithoutSuffixTokensNumbersEndInPowersOfTen) {
    InitWith({});
    // The power is three times the count of thousands: 1500 counts one and gives e3, 2000000
    // counts two and gives e6.
    EXPECT_EQ(PrettyPrint::ToFormattedString(1500.f, "0.##"), "1.50e3");
    EXPECT_EQ(PrettyPrint::ToFormattedString(2000000.f, "0.##"), "2.00e6");
    // A token whose text is itself ends the suffix list.
    InitWith({{"exp3", {"exp3", "exp3"}}, {"exp6", {"M", "M"}}});
    EXPECT_EQ(PrettyPrint::ToFormattedString(1500.f, "0.##"), "1.50e3");
}

TEST_F(PrettyPrintTest, MantissaAndExponent) {
    using Result = std::pair<double, int>;
    // The second value counts divisions by 1000, not powers of ten: 1e6 gives 1.0 and 2. Values
    // below 1000, which includes all negative ones, come back whole with a count of 0.
    EXPECT_EQ(PrettyPrint::GetMantissaAndExp(999.0), (Result{999.0, 0}));
    EXPECT_EQ(PrettyPrint::GetMantissaAndExp(-1e12), (Result{-1e12, 0}));
    EXPECT_EQ(PrettyPrint::GetMantissaAndExp(1000.0), (Result{1.0, 1}));
    EXPECT_EQ(PrettyPrint::GetMantissaAndExp(999999.0), (Result{999.999, 1}));
    EXPECT_EQ(PrettyPrint::GetMantissaAndExp(1e6), (Result{1.0, 2}));
    const double infinity = std::numeric_limits<double>::infinity();
    // Infinity divided by 1000 is still infinity, so it has to be returned at once; repeated
    // division would never bring it below 1000.
    EXPECT_EQ(PrettyPrint::GetMantissaAndExp(infinity), (Result{infinity, 0}));
}

TEST_F(PrettyPrintTest, DigitPatterns) {
    struct Case {
        double value;
        const char* format;
        const char* expected;
    };
    // A 0 forces a digit and a # drops it when it is not needed: 7 with "000" is 007, while 0.25
    // with "#.##" loses its leading zero. 0.125 is an exact tie and goes up to 0.13. Rounding may
    // carry into a new digit, as 9.995 does to 10.00. One 0 takes all the whole digits, so "x0y"
    // gives x42y.
    const Case cases[] = {
        {1.5, "0.00", "1.50"},       {0.25, "#.##", ".25"},     {1234567.891, "#,##0.0", "1,234,567.9"},
        {7, "000", "007"},           {0.125, "0.##", "0.13"},   {-2.345, "0.#", "-2.3"},
        {9.995, "0.00", "10.00"},    {42, "x0y", "x42y"},       {3, "", "3"},
    };
    for (const auto& c : cases) EXPECT_EQ(PrettyPrint::FormatNumber(c.value, c.format), c.expected) << c.format;
}

TEST_F(PrettyPrintTest, OutputIgnoresTheProcessLocale) {
    // Where a comma-decimal locale is installed, the point must stay a point.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // The second locale is tried only if the first is not installed.
    const bool switched = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "ru_RU.UTF-8");
    EXPECT_EQ(PrettyPrint::ToFormattedString(1500.f, "0.##"), "1.50K");
    EXPECT_EQ(PrettyPrint::FormatNumber(0.5, "0.0"), "0.5");
    // The locale belongs to the whole process, so it is restored before the skip below, which
    // returns from the test.
    std::setlocale(LC_NUMERIC, previous.c_str());
    if (!switched) GTEST_SKIP() << "no comma-decimal locale installed";
}

TEST_F(PrettyPrintTest, RoundedStrings) {
    // The fraction is cut off toward zero, not rounded: 999.9 gives 999 and -7.9 gives -7. The
    // same goes for the mantissa, so 1999 is 1.999 thousands and prints as 1K.
    EXPECT_EQ(PrettyPrint::ToFormattedRoundedString(999.9), "999");
    EXPECT_EQ(PrettyPrint::ToFormattedRoundedString(-7.9), "-7");
    EXPECT_EQ(PrettyPrint::ToFormattedRoundedString(1999.0), "1K");
    EXPECT_EQ(PrettyPrint::ToFormattedRoundedString(5e9), "5e9");
    // Infinity and -1e12 are not split into thousands and do not fit an int; both are expected to
    // print as the lowest int.
    EXPECT_EQ(PrettyPrint::ToFormattedRoundedString(std::numeric_limits<double>::infinity()), "-2147483648");
    EXPECT_EQ(PrettyPrint::ToFormattedRoundedString(-1e12), "-2147483648");
}

TEST_F(PrettyPrintTest, TimeInfoRoundsUpAndSplits) {
    // Seconds are rounded up before the split: 59.2 becomes 60, which is one minute and no
    // seconds.
    const PrettyPrint::TimeInfo short_(59.2f);
    EXPECT_EQ((std::array{short_.Days, short_.Hours, short_.Minutes, short_.Seconds}), (std::array{0, 0, 1, 0}));
    const auto long_ = PrettyPrint::ToTimeInfo(2 * 86400 + 3 * 3600 + 4 * 60 + 5);
    EXPECT_EQ((std::array{long_.Days, long_.Hours, long_.Minutes, long_.Seconds}), (std::array{2, 3, 4, 5}));
    // The parts of a negative duration all carry the sign: -3661 is -1 hour, -1 minute and -1
    // second.
    const PrettyPrint::TimeInfo negative(-3661.f);
    EXPECT_EQ((std::array{negative.Days, negative.Hours, negative.Minutes, negative.Seconds}),
              (std::array{0, -1, -1, -1}));
    const PrettyPrint::TimeInfo broken(std::nanf(""));
    EXPECT_EQ(broken.Seconds + broken.Minutes + broken.Hours + broken.Days, 0);
    // Seconds stop at the largest int, so a huge duration gives 2147483647 / 86400 = 24855 days.
    EXPECT_EQ(PrettyPrint::TimeInfo(1e12f).Days, std::numeric_limits<int>::max() / 86400);
}

TEST_F(PrettyPrintTest, TimeStrings) {
    struct Case {
        float seconds;
        int maxValues;
        bool zeros;
        bool suffix;
        const char* expected;
    };
    // Leading zero parts are always dropped. Later ones are dropped too unless zeros is set, so a
    // day and five seconds is 1:5 or 1:0:0:5. maxValues counts parts from the first one shown,
    // cutting the rest without rounding: 125 seconds with one part is 2m. Zero and -1 both mean no
    // limit, and a zero duration still prints one part.
    const Case cases[] = {
        {3661, 0, false, false, "1:1:1"},
        {3661, 2, false, false, "1:1"},
        {3600, 0, false, false, "1"},
        {3600, 0, true, false, "1:0:0"},
        {0, 0, false, false, "0"},
        {0, 0, true, true, "0s"},
        {5, 0, true, false, "5"},
        {86400 + 5, 0, false, false, "1:5"},
        {86400 + 5, 0, true, false, "1:0:0:5"},
        {86400 + 5, 3, true, false, "1:0:0"},
        {90061, 0, false, true, "1d 1h 1m 1s"},
        {90061, -1, false, true, "1d 1h 1m 1s"},
        {125, 1, false, true, "2m"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PrettyPrint::ToTimeStr(c.seconds, c.maxValues, c.zeros, c.suffix), c.expected)
            << c.seconds << " max " << c.maxValues << " zeros " << c.zeros << " suffix " << c.suffix;
    }
}

TEST_F(PrettyPrintTest, ToLocalizedPassesTheTokenThrough) {
    EXPECT_EQ(PrettyPrint::ToLocalized("HH"), "h");
    EXPECT_EQ(PrettyPrint::ToLocalized("NOT_THERE"), "NOT_THERE");
}

}  // namespace
}  // namespace fl::test
