/*
 * Turns numbers and durations into short display text. GetMantissaAndExp splits a large value into
 * a mantissa and a power of a thousand, the mantissa is formatted, and Suffix supplies the ending.
 * UpdateLocalization caches those endings in the language current at that moment, so it has to run
 * again after a language change, while time unit names are looked up on each call. Durations are
 * split by TimeInfo before ToTimeStr joins the parts.
 */
#include "content/PrettyPrint.h"

#include <array>
#include <charconv>
#include <climits>
#include <cmath>

#include "platform/io/Format.h"

namespace fl {
namespace {

// The digit part of a custom numeric pattern.
struct NumberPattern {
    std::string prefix;
    std::string suffix;
    int minIntegerDigits = 0;
    int minFractionDigits = 0;
    int maxFractionDigits = 0;
    bool grouping = false;
    bool hasDigits = false;
};

bool IsPlaceholder(char c) { return c == '0' || c == '#'; }

// Splits a pattern into literal text around its digit part. "#,##0.##" gives grouping, at least
// one integer digit and zero to two fraction digits.
NumberPattern ParsePattern(std::string_view format) {
    NumberPattern pattern;
    const size_t first = format.find_first_of("0#.");
    const size_t last = format.find_last_of("0#");
    // Without a 0 or # there is nothing to fill in, so the whole pattern, even a lone ".", becomes
    // literal text.
    if (first == std::string_view::npos || last == std::string_view::npos) {
        pattern.prefix = std::string(format);
        return pattern;
    }
    pattern.hasDigits = true;
    pattern.prefix = std::string(format.substr(0, first));
    pattern.suffix = std::string(format.substr(last + 1));
    const std::string_view digits = format.substr(first, last - first + 1);
    const size_t point = digits.find('.');
    const std::string_view integer = digits.substr(0, point);
    // Placeholders from the first '0' onwards are mandatory, even a '#' after it. The comma is not
    // a placeholder and is not counted.
    if (const size_t zero = integer.find('0'); zero != std::string_view::npos) {
        for (size_t i = zero; i < integer.size(); ++i) {
            if (IsPlaceholder(integer[i])) ++pattern.minIntegerDigits;
        }
    }
    pattern.grouping = integer.find(',') != std::string_view::npos;
    if (point != std::string_view::npos) {
        const std::string_view fraction = digits.substr(point + 1);
        int placeholders = 0;
        for (char c : fraction) {
            if (!IsPlaceholder(c)) continue;
            ++placeholders;
            // The last '0' sets the minimum, so "0#0" after the point requires three digits.
            if (c == '0') pattern.minFractionDigits = placeholders;
        }
        pattern.maxFractionDigits = placeholders;
    }
    return pattern;
}

// |value| to 15 significant digits (as .NET does for doubles), rounded half away from zero at
// `fractionDigits` places; returns the integer and fraction digit strings.
std::pair<std::string, std::string> RoundedDigits(double magnitude, int fractionDigits) {
    constexpr int PRECISION = 15;
    std::array<char, 64> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, std::chars_format::scientific, PRECISION - 1);
    const std::string_view text(buffer.data(), static_cast<size_t>(result.ptr - buffer.data()));
    std::string digits;
    size_t at = 0;
    for (; at < text.size() && text[at] != 'e'; ++at) {
        if (text[at] != '.') digits += text[at];
    }
    int exponent = 0;
    // std::from_chars accepts a minus sign but not a plus, so the '+' of "e+01" has to be skipped.
    std::from_chars(text.data() + at + 1 + (text[at + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);

    // digits[0] has weight 10^exponent; keep those down to 10^-fractionDigits.
    int integerCount = exponent + 1;
    const int keep = integerCount + fractionDigits;
    // The value lies more than one place below the last kept digit, so it rounds to zero: 0.0004
    // at two places has keep = -1.
    if (keep < 0) {
        digits.clear();
    } else if (keep < static_cast<int>(digits.size())) {
        // With 12.345 at two places, integerCount is 2 and keep is 4. The digit at index 4 is '5',
        // so "1234" becomes "1235" and the result is "12" and "35".
        const bool roundUp = digits[static_cast<size_t>(keep)] >= '5';
        digits.resize(static_cast<size_t>(keep));
        if (roundUp) {
            int i = keep - 1;
            for (; i >= 0 && digits[static_cast<size_t>(i)] == '9'; --i) digits[static_cast<size_t>(i)] = '0';
            if (i >= 0) {
                ++digits[static_cast<size_t>(i)];
            } else {
                // The carry ran past the front, which adds an integer position. 9.99 at one place
                // goes from "99" to "00" to "100" with integerCount 2, giving "10" and "0". It
                // also covers keep = 0, where 0.05 at one place becomes 0.1.
                digits.insert(digits.begin(), '1');
                ++integerCount;
            }
        }
    }
    // Lay the digits out on their positions: integerCount before the point.
    std::string integer;
    std::string fraction;
    for (int position = 0; position < integerCount; ++position) {
        integer += position < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(position)] : '0';
    }
    for (int position = integerCount; position < integerCount + fractionDigits; ++position) {
        // Positions can be negative for values below 0.1; these are the zeros between the point
        // and the first digit.
        const bool inDigits = position >= 0 && position < static_cast<int>(digits.size());
        fraction += inDigits ? digits[static_cast<size_t>(position)] : '0';
    }
    // A zero integer part becomes an empty string. FormatNumber relies on this for its sign test
    // and adds back the zeros the pattern demands.
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
    return {integer, fraction};
}

std::string Grouped(const std::string& integer) {
    std::string grouped;
    for (size_t i = 0; i < integer.size(); ++i) {
        // A comma goes in wherever a multiple of three digits remains: "1234567" gets one before
        // index 1 and index 4, giving "1,234,567".
        if (i > 0 && (integer.size() - i) % 3 == 0) grouped += ',';
        grouped += integer[i];
    }
    return grouped;
}

}  // namespace

// Rounds up to whole seconds, so 0.2 counts as 1. For 93784.5 the total is 93785, which is 1 day,
// 2 hours, 3 minutes and 5 seconds. NaN and out-of-range values are handled first because
// converting them to int is undefined.
PrettyPrint::TimeInfo::TimeInfo(float seconds) {
    const double rounded = std::ceil(static_cast<double>(seconds));
    int total = 0;
    if (std::isnan(rounded)) {
        total = 0;
    } else if (rounded >= static_cast<double>(INT_MAX)) {
        total = INT_MAX;
    } else if (rounded <= static_cast<double>(INT_MIN)) {
        total = INT_MIN;
    } else {
        total = static_cast<int>(rounded);
    }
    Days = total / 86400;
    Hours = (total / 3600) % 24;
    Minutes = (total / 60) % 60;
    Seconds = total % 60;
}

// Keeps a pointer, not a copy, so the localization must outlive its use here.
void PrettyPrint::Init(Localization& localization) {
    _localization = &localization;
    UpdateLocalization();
}

void PrettyPrint::UpdateLocalization() {
    _localizedPrefixes.clear();
    if (!_localization) return;
    // Asks for exp3, exp6, exp9 and so on until Get hands a token back unchanged. The list
    // therefore has no gaps, and index 0 belongs to thousands.
    for (int n = 3;; n += 3) {
        const std::string token = Format("exp{0}", n);
        std::string text = _localization->Get(token);
        if (text == token) break;
        _localizedPrefixes.push_back(std::move(text));
    }
}

std::string PrettyPrint::ToLocalized(std::string_view token) {
    return _localization ? _localization->Get(token) : std::string(token);
}

std::pair<double, int> PrettyPrint::GetMantissaAndExp(double value) {
    // Infinity would never leave the loop below.
    if (value < 1000 || std::isinf(value)) return {value, 0};
    double power = 1000;
    int exp = 0;
    // Ends with `power` one step above the value, hence the division by power / 1000. 1500 gives
    // 1.5 and 1, and 1000000 gives 1 and 2. Values below 1000, including negative ones, were
    // returned unscaled above.
    do {
        power *= 1000;
        ++exp;
    } while (power <= value);
    return {value / (power / 1000), exp};
}

std::string PrettyPrint::FormatNumber(double value, std::string_view format) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (format.empty()) {
        // Without a pattern, std::to_chars writes the shortest text that reads back as the same
        // double.
        std::array<char, 64> buffer{};
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
        return std::string(buffer.data(), result.ptr);
    }
    const NumberPattern pattern = ParsePattern(format);
    if (!pattern.hasDigits) return pattern.prefix;
    auto [integer, fraction] = RoundedDigits(std::fabs(value), pattern.maxFractionDigits);
    while (static_cast<int>(fraction.size()) > pattern.minFractionDigits && fraction.back() == '0') fraction.pop_back();
    // Rounded to nothing: no "-0".
    const bool negative = value < 0 && (!integer.empty() || fraction.find_first_not_of('0') != std::string::npos);
    while (static_cast<int>(integer.size()) < pattern.minIntegerDigits) integer.insert(integer.begin(), '0');
    if (pattern.grouping) integer = Grouped(integer);

    std::string text = pattern.prefix;
    if (negative) text += '-';
    text += integer;
    if (!fraction.empty()) text += "." + fraction;
    text += pattern.suffix;
    return text;
}

// `exp` must be at least 1, since index exp - 1 is read; both callers leave out the suffix for 0.
// Powers beyond the cached list get a generic ending, so 2 becomes "e6".
std::string PrettyPrint::Suffix(int exp) {
    if (exp <= static_cast<int>(_localizedPrefixes.size())) return _localizedPrefixes[static_cast<size_t>(exp - 1)];
    return Format("e{0}", 3 * exp);
}

std::string PrettyPrint::ToFormattedString(float value, std::string_view format) {
    const auto [mantissa, exp] = GetMantissaAndExp(static_cast<double>(value));
    std::string text = FormatNumber(mantissa, format);
    if (exp == 0) return text;
    // Scaled numbers are filled up to four characters including the point: "5" becomes "5.00",
    // "12" becomes "12.0" and "1.5" becomes "1.50". "123" is long enough and gets no point.
    if (text.find('.') == std::string::npos && text.size() < 3) text += '.';
    if (text.find('.') != std::string::npos) {
        while (text.size() < 4) text += '0';
    }
    return text + Suffix(exp);
}

std::string PrettyPrint::ToFormattedRoundedString(double value) {
    const auto [mantissa, exp] = GetMantissaAndExp(value);
    // Cuts towards zero rather than rounding, so 1999 gives "1" plus the thousands suffix.
    const double whole = std::trunc(mantissa);
    const bool fits = !std::isnan(whole) && whole >= static_cast<double>(INT_MIN) && whole <= static_cast<double>(INT_MAX);
    // Converting a double that int cannot hold is undefined, so such values are replaced by
    // INT_MIN.
    const std::string text = ToText(fits ? static_cast<int>(whole) : INT_MIN);
    return exp == 0 ? text : text + Suffix(exp);
}

std::string PrettyPrint::ToTimeStr(float timeInSeconds, int maxValuesCount, bool printZeros, bool printSuffix) {
    return ToTimeStr(TimeInfo(timeInSeconds), maxValuesCount, printZeros, printSuffix);
}

std::string PrettyPrint::ToTimeStr(const TimeInfo& time, int maxValuesCount, bool printZeros, bool printSuffix) {
    const std::string_view separator = printSuffix ? " " : ":";
    std::string text;
    int written = 0;
    // True once the limit is reached.
    const auto write = [&](int number, std::string_view unitToken) {
        if (written > 0) text += separator;
        text += printSuffix ? Format("{0}{1}", number, ToLocalized(unitToken)) : ToText(number);
        ++written;
        // `written` is at least 1 here, so a maxValuesCount of zero or less never matches and
        // means no limit.
        return written == maxValuesCount;
    };
    if (time.Days != 0 && write(time.Days, "DD")) return text;
    // printZeros fills in zero units only below a larger one already present. One hour and five
    // seconds without suffixes reads "1:0:5" with it and "1:5" without.
    if ((time.Hours != 0 || (printZeros && time.Days >= 1)) && write(time.Hours, "HH")) return text;
    if ((time.Minutes != 0 || (printZeros && time.Days + time.Hours >= 1)) && write(time.Minutes, "MM")) return text;
    // The written == 0 case makes a zero duration show its seconds instead of an empty string.
    if (time.Seconds != 0 || (printZeros && time.Days + time.Hours + time.Minutes > 0) || written == 0) {
        write(time.Seconds, "SS");
    }
    return text;
}

}  // namespace fl
