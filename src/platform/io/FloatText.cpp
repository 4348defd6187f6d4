/*
 * Converts float and double to text and back with the C library's printf and strtod families,
 * reporting through the to_chars and from_chars result types. Without a precision, Shortest finds
 * the fewest digits that read back to the same value, then lays them out as fixed or scientific
 * text. With a precision, WithPrecision leaves the rounding to snprintf. Both build the whole text
 * first and hand it to Put, which checks the room. Reading goes through Parse, which trims a copy
 * of the input before strtod or strtof sees it.
 */
#include "platform/io/FloatText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace fl::FloatText {
namespace {

// All or nothing: text that does not fit leaves the buffer untouched. An exact fit succeeds, since
// no terminating zero is written.
std::to_chars_result Put(char* first, char* last, const std::string& text) {
    if (static_cast<size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc{}};
}

// A float must be read back as a float: "1e-01" gives back 0.1f through strtof, but as a double it
// would differ from the widened 0.1f and cost more digits.
template <class T>
T ReadBack(const char* text) {
    if constexpr (std::is_same_v<T, float>)
        return std::strtof(text, nullptr);
    else
        return std::strtod(text, nullptr);
}

// The fewest significant digits that read back to `magnitude` (finite, positive), and the power of
// ten of the first one.
template <class T>
void ShortestDigits(T magnitude, std::string& digits, int& exponent) {
    char buffer[64];
    // %e counts the digits after the point, hence the minus one. The last round, 9 digits for
    // float and 17 for double, is enough for any value, so the buffer always ends with a usable
    // text.
    for (int precision = 1; precision <= std::numeric_limits<T>::max_digits10; ++precision) {
        std::snprintf(buffer, sizeof(buffer), "%.*e", precision - 1, static_cast<double>(magnitude));
        if (ReadBack<T>(buffer) == magnitude || precision == std::numeric_limits<T>::max_digits10) break;
    }
    digits.clear();
    // For 1.25 the buffer holds "1.25e+00", which gives digits "125" and exponent 0.
    const char* at = buffer;
    for (; *at != 'e'; ++at) {
        if (*at != '.') digits += *at;
    }
    exponent = std::atoi(at + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

// `magnitude` is the value the digits stand for: a whole number is written with all its digits, as
// the standard does (its shortest digits padded with zeros would be another number).
std::string Fixed(const std::string& digits, int exponent, double magnitude) {
    const int count = static_cast<int>(digits.size());
    // No digit falls after the point here. 1e23 has the single digit "1", yet prints as
    // 99999999999999991611392, the double's exact value. The largest double takes 309 digits, so
    // 400 bytes suffice.
    if (exponent >= count - 1) {
        char buffer[400];
        std::snprintf(buffer, sizeof(buffer), "%.0f", magnitude);
        return buffer;
    }
    // Digits "125" with exponent 1 give "12.5"; with exponent -3, the line below puts two zeros
    // after the point: "0.00125".
    if (exponent >= 0) return digits.substr(0, static_cast<size_t>(exponent) + 1) + "." + digits.substr(static_cast<size_t>(exponent) + 1);
    return "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
}

std::string Scientific(const std::string& digits, int exponent) {
    std::string text(1, digits[0]);
    if (digits.size() > 1) text += "." + digits.substr(1);
    char power[16];
    // The exponent has a sign and at least two digits, as in "1.25e-03".
    std::snprintf(power, sizeof(power), "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    return text + power;
}

// inf, nan and zero read the same in every format.
bool Special(double value, std::string& text) {
    if (std::isnan(value)) {
        // A nan compares false with everything, so its sign can only come from the sign bit.
        text = std::signbit(value) ? "-nan" : "nan";
    } else if (std::isinf(value)) {
        text = value < 0 ? "-inf" : "inf";
    } else {
        return false;
    }
    return true;
}

template <class T>
std::to_chars_result Shortest(char* first, char* last, T value, std::chars_format format) {
    std::string text;
    if (Special(value, text)) return Put(first, last, text);
    // The sign bit, not a comparison with zero, so that -0.0 keeps its minus.
    const std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0) {
        return Put(first, last, sign + (format == std::chars_format::scientific ? "0e+00" : "0"));
    }
    std::string digits;
    int exponent = 0;
    ShortestDigits<T>(std::fabs(value), digits, exponent);
    const double magnitude = std::fabs(static_cast<double>(value));
    if (format == std::chars_format::fixed) return Put(first, last, sign + Fixed(digits, exponent, magnitude));
    if (format == std::chars_format::scientific) return Put(first, last, sign + Scientific(digits, exponent));
    // General: the shorter of the two, fixed on a tie.
    const std::string fixed = Fixed(digits, exponent, magnitude);
    const std::string scientific = Scientific(digits, exponent);
    // 10000 and 1e+04 tie at five characters, so fixed stays; 100000 becomes 1e+05. The sign would
    // lengthen both equally and is left out of the comparison.
    return Put(first, last, sign + (scientific.size() < fixed.size() ? scientific : fixed));
}

std::to_chars_result WithPrecision(char* first, char* last, double value, std::chars_format format, int precision) {
    std::string text;
    if (Special(value, text)) return Put(first, last, text);
    if (precision < 0) precision = 6;
    const char* pattern = format == std::chars_format::fixed        ? "%.*f"
                          : format == std::chars_format::scientific ? "%.*e"
                                                                    : "%.*g";
    // The first call only measures, so the text can be of any length; the extra byte holds
    // snprintf's terminating zero and is dropped afterwards.
    const int length = std::snprintf(nullptr, 0, pattern, precision, value);
    text.resize(static_cast<size_t>(length) + 1);
    std::snprintf(text.data(), text.size(), pattern, precision, value);
    text.pop_back();
    return Put(first, last, text);
}

template <class T>
std::from_chars_result Parse(const char* first, const char* last, T& value, std::chars_format format) {
    const char* at = first;
    if (at != last && *at == '-') ++at;
    // strtod would skip spaces, take a '+' and read "0x" as hexadecimal; from_chars does none of that.
    if (at == last || !(std::isdigit(static_cast<unsigned char>(*at)) || *at == '.' || std::isalpha(static_cast<unsigned char>(*at)))) {
        return {first, std::errc::invalid_argument};
    }
    // strtod needs a terminating zero, which the caller's range need not have.
    std::string text(first, last);
    const size_t signLength = static_cast<size_t>(at - first);
    // "0x1F" is cut to "0": the result is 0 and reading stops at the 'x'.
    if (text.size() > signLength + 1 && text[signLength] == '0' && (text[signLength + 1] == 'x' || text[signLength + 1] == 'X')) {
        text.resize(signLength + 1);
    }
    if (format == std::chars_format::fixed) {
        // No exponent in fixed notation: the number ends before one.
        const size_t exponentAt = text.find_first_of("eE", signLength);
        if (exponentAt != std::string::npos && std::isdigit(static_cast<unsigned char>(text[signLength]))) text.resize(exponentAt);
    }
    // strtod sets errno on a range error but never clears it, so an older ERANGE would be mistaken
    // for this call's.
    errno = 0;
    char* end = nullptr;
    const T parsed = std::is_same_v<T, float> ? static_cast<T>(std::strtof(text.c_str(), &end)) : static_cast<T>(std::strtod(text.c_str(), &end));
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    // The copy starts at `first`, so an offset in it is the same offset in the caller's text.
    const char* stop = first + (end - text.c_str());
    // `value` is left as it was on any failure; here the returned pointer still passes the number.
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc{}};
}

}  // namespace

std::to_chars_result ToChars(char* first, char* last, double value) {
    return Shortest(first, last, value, std::chars_format::general);
}
// Kept apart from the double overload so that 0.1f gives "0.1", not the longer digits of its
// widened value.
std::to_chars_result ToChars(char* first, char* last, float value) {
    return Shortest(first, last, value, std::chars_format::general);
}
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format) {
    return Shortest(first, last, value, format);
}
std::to_chars_result ToChars(char* first, char* last, float value, std::chars_format format) {
    return Shortest(first, last, value, format);
}
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format, int precision) {
    return WithPrecision(first, last, value, format, precision);
}
// Widening is exact, so the digits asked for are those of the float's true value: 0.1f in fixed
// form with 10 decimals is 0.1000000015.
std::to_chars_result ToChars(char* first, char* last, float value, std::chars_format format, int precision) {
    return WithPrecision(first, last, static_cast<double>(value), format, precision);
}
std::from_chars_result FromChars(const char* first, const char* last, double& value, std::chars_format format) {
    return Parse(first, last, value, format);
}
// The range is that of float: 1e39 is out of range here but reads as a double.
std::from_chars_result FromChars(const char* first, const char* last, float& value, std::chars_format format) {
    return Parse(first, last, value, format);
}

}  // namespace fl::FloatText
