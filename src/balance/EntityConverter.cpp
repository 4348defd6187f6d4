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

}  // namespace

bool EntityConverter::TryParseFloat(std::string_view str, float& value) {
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
    const auto core = NumberCore(text);
    if (!core)
        return false;
    // Through double: tiny values then round to zero as they should instead of failing as out of
    // range, and float overflow shows up as infinity below. from_chars ignores the locale.
    double parsed = 0.0;
    const auto [end, error] = std::from_chars(core->data(), core->data() + core->size(), parsed);
    if (error != std::errc{} || end != core->data() + core->size())
        return false;
    const float result = static_cast<float>(parsed);
    if (!std::isfinite(result))
        return false;
    value = result;
    return true;
}

}  // namespace fl
