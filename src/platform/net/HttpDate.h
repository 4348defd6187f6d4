#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace fl {

// Reads an HTTP date in the fixed RFC 1123 form, "Wed, 21 Oct 2015 07:28:00 GMT", as universal
// time. Strict: exactly that layout, English names with their capitals, two-digit day, a real
// calendar date, a weekday that matches it, seconds 0..59. None for anything else (including the
// older RFC 850 and asctime forms, which no current server sends).
std::optional<std::chrono::sys_seconds> ParseHttpDate(std::string_view text);

}  // namespace fl
