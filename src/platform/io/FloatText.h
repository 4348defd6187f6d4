#pragma once

#include <charconv>

namespace fl {

// Floating-point <charconv> written over printf and strtod, for standard libraries that lack it
// (the browser tool chain's). Same results as the standard functions: the shortest text that reads
// back to the same value, fixed or scientific by the same rule, the same refusals when parsing
// (no leading space or '+', no "0x" prefix), the same errors, always the "C" locale.
namespace FloatText {

std::to_chars_result ToChars(char* first, char* last, double value);
std::to_chars_result ToChars(char* first, char* last, float value);
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format);
std::to_chars_result ToChars(char* first, char* last, float value, std::chars_format format);
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format, int precision);
std::to_chars_result ToChars(char* first, char* last, float value, std::chars_format format, int precision);

std::from_chars_result FromChars(const char* first, const char* last, double& value,
                                 std::chars_format format = std::chars_format::general);
std::from_chars_result FromChars(const char* first, const char* last, float& value,
                                 std::chars_format format = std::chars_format::general);

}  // namespace FloatText
}  // namespace fl
