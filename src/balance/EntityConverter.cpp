#include "balance/EntityConverter.h"

#include <charconv>
#include <cmath>

namespace fl {
namespace {

constexpr std::string_view NO_BREAK_SPACE = "\xC2\xA0";  // U+00A0 in UTF-8

// The white space a number may carry around it: tab, line feed, vertical tab, form feed, return
// and space (spaces are gone by now, the rest are allowed).
bool IsNumberWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Checks the US English float grammar: [white][sign]digits[.digits][(e|E)[sign]digits][white],
// with at least one digit in the mantissa. Returns the number without white space or a leading
// '+', which from_chars does not take; none when the text is not a number.
std::optional<std::string> NumberCore(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsNumberWhite(text[begin]))
        ++begin;
    while (end > begin && IsNumberWhite(text[end - 1]))
        --end;
    std::string_view core = text.substr(begin, end - begin);

    size_t i = 0;
    std::string out;
    if (i < core.size() && (core[i] == '+' || core[i] == '-')) {
        if (core[i] == '-')
            out += '-';
        ++i;
    }
    size_t digits = 0;
    for (; i < core.size() && IsDigit(core[i]); ++i, ++digits)
        out += core[i];
    if (i < core.size() && core[i] == '.') {
        out += core[i++];
        for (; i < core.size() && IsDigit(core[i]); ++i, ++digits)
            out += core[i];
    }
    if (digits == 0)
        return std::nullopt;
    if (i < core.size() && (core[i] == 'e' || core[i] == 'E')) {
        out += core[i++];
        if (i < core.size() && (core[i] == '+' || core[i] == '-'))
            out += core[i++];
        size_t exponentDigits = 0;
        for (; i < core.size() && IsDigit(core[i]); ++i, ++exponentDigits)
            out += core[i];
        if (exponentDigits == 0)
            return std::nullopt;  // "1e" is not a number
    }
    if (i != core.size())
        return std::nullopt;
    return out;
}

// The text as the number grammar sees it: decimal commas become points, digit-group spaces go.
std::string Normalised(std::string_view str) {
    std::string text;
    text.reserve(str.size());
    for (size_t i = 0; i < str.size(); ++i) {
        if (str[i] == ',') {
            text += '.';
        } else if (str[i] == ' ') {
            continue;
        } else if (str.substr(i).starts_with(NO_BREAK_SPACE)) {
            ++i;
        } else {
            text += str[i];
        }
    }
    return text;
}

}  // namespace

bool EntityConverter::TryParseDouble(std::string_view str, double& value) {
    const auto core = NumberCore(Normalised(str));
    if (!core)
        return false;
    // from_chars ignores the locale; tiny values round to zero, overflow is out of range.
    double parsed = 0.0;
    const auto [end, error] = std::from_chars(core->data(), core->data() + core->size(), parsed);
    if (error != std::errc{} || end != core->data() + core->size() || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

bool EntityConverter::TryParseFloat(std::string_view str, float& value) {
    // Through double, so float overflow shows up as infinity below.
    double parsed = 0.0;
    if (!TryParseDouble(str, parsed))
        return false;
    const float result = static_cast<float>(parsed);
    if (!std::isfinite(result))
        return false;
    value = result;
    return true;
}

EntityConverter::WholeResult EntityConverter::TryParseWhole(std::string_view str, int64_t low, int64_t high,
                                                            int64_t& value) {
    const auto core = NumberCore(Normalised(str));
    if (!core)
        return WholeResult::NotANumber;
    // Split "-12.50e+1" into sign, the digits without the point, and the power of ten they carry.
    std::string_view text = *core;
    const bool negative = text.starts_with('-');
    if (negative)
        text.remove_prefix(1);
    const size_t exponentAt = text.find_first_of("eE");
    long long exponent = 0;
    if (exponentAt != std::string_view::npos) {
        std::string_view power = text.substr(exponentAt + 1);
        if (power.starts_with('+'))
            power.remove_prefix(1);
        const auto [end, error] = std::from_chars(power.data(), power.data() + power.size(), exponent);
        if (error != std::errc{})
            exponent = power.starts_with('-') ? -1'000'000 : 1'000'000;  // far beyond any int64
        text = text.substr(0, exponentAt);
    }
    std::string digits;
    const size_t point = text.find('.');
    if (point == std::string_view::npos) {
        digits = text;
    } else {
        digits = std::string(text.substr(0, point)) + std::string(text.substr(point + 1));
        exponent -= static_cast<long long>(text.size() - point - 1);
    }
    // Leading zeros say nothing; trailing ones move into the exponent.
    const size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        value = 0;
        return WholeResult::Ok;
    }
    digits.erase(0, first);
    while (digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    if (exponent < 0)
        return WholeResult::NotWhole;
    // Beyond 19 digits every value is out of an int64's range anyway.
    if (static_cast<long long>(digits.size()) + exponent > 19)
        return WholeResult::OutOfRange;
    digits.append(static_cast<size_t>(exponent), '0');
    uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    if (error != std::errc{})
        return WholeResult::OutOfRange;
    const uint64_t lowMagnitude = low < 0 ? uint64_t(0) - static_cast<uint64_t>(low) : 0;
    if (negative ? (low >= 0 || magnitude > lowMagnitude)
                 : (high < 0 || magnitude > static_cast<uint64_t>(high)))
        return WholeResult::OutOfRange;
    value = negative ? static_cast<int64_t>(uint64_t(0) - magnitude) : static_cast<int64_t>(magnitude);
    if (value < low || value > high)
        return WholeResult::OutOfRange;
    return WholeResult::Ok;
}

}  // namespace fl
