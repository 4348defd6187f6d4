#pragma once

// The browser tool chain's standard library has integer <charconv> only. This header, put in front
// of every file of the browser build, adds the floating-point overloads the game calls, so the
// same sources build for every platform. Other tool chains never see it.
#include <charconv>

#include "platform/io/FloatText.h"

namespace std {

inline to_chars_result to_chars(char* first, char* last, double value) { return fl::FloatText::ToChars(first, last, value); }
inline to_chars_result to_chars(char* first, char* last, float value) { return fl::FloatText::ToChars(first, last, value); }
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
    return fl::FloatText::ToChars(first, last, value, format);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format) {
    return fl::FloatText::ToChars(first, last, value, format);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
    return fl::FloatText::ToChars(first, last, value, format, precision);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format, int precision) {
    return fl::FloatText::ToChars(first, last, value, format, precision);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format format = chars_format::general) {
    return fl::FloatText::FromChars(first, last, value, format);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format format = chars_format::general) {
    return fl::FloatText::FromChars(first, last, value, format);
}

}  // namespace std
