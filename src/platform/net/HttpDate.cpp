/*
 * Turns a fixed-layout HTTP date into UTC seconds, or into nothing when a check fails. Length and
 * separators are checked first, then each field is read at its fixed offset by table lookup or
 * digit parsing, with -1 marking failure. Once the fields are in range, the calendar date and its
 * weekday are verified and the parts summed.
 */
#include "platform/net/HttpDate.h"

#include <array>

namespace fl {
namespace {

// Sunday comes first because the index is passed to std::chrono::weekday, which counts Sunday as
// 0.
constexpr std::array<std::string_view, 7> WEEKDAYS{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> MONTHS{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// "Wed, 21 Oct 2015 07:28:00 GMT"
constexpr size_t LENGTH = 29;

template <size_t N>
int IndexOf(const std::array<std::string_view, N>& names, std::string_view name) {
    for (size_t i = 0; i < N; ++i) {
        if (names[i] == name)
            return static_cast<int>(i);
    }
    return -1;
}

// Digits at text[at, at + count), or -1 when any of them is not a digit.
int Digits(std::string_view text, size_t at, size_t count) {
    // Indexing is unchecked, so the caller must have verified the length first; "07" gives 0 * 10
    // + 7 = 7.
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::optional<std::chrono::sys_seconds> ParseHttpDate(std::string_view text) {
    using namespace std::chrono;
    if (text.size() != LENGTH)
        return std::nullopt;
    if (text.substr(3, 2) != ", " || text[7] != ' ' || text[11] != ' ' || text[16] != ' ' ||
        text[19] != ':' || text[22] != ':' || text.substr(25) != " GMT")
        return std::nullopt;

    const int weekdayIndex = IndexOf(WEEKDAYS, text.substr(0, 3));
    const int monthIndex = IndexOf(MONTHS, text.substr(8, 3));
    const int dayNumber = Digits(text, 5, 2);
    const int yearNumber = Digits(text, 12, 4);
    const int hour = Digits(text, 17, 2);
    const int minute = Digits(text, 20, 2);
    const int second = Digits(text, 23, 2);
    if (weekdayIndex < 0 || monthIndex < 0 || dayNumber < 0 || yearNumber < 0 || hour < 0 || minute < 0 ||
        second < 0)
        return std::nullopt;
    if (hour > 23 || minute > 59 || second > 59)
        return std::nullopt;

    // The table index is zero-based: "Oct" is 9, so it becomes month 10.
    const year_month_day date{year{yearNumber}, month{static_cast<unsigned>(monthIndex + 1)},
                              day{static_cast<unsigned>(dayNumber)}};
    // Rejects a day the month lacks, such as 31 Apr or 00.
    if (!date.ok())
        return std::nullopt;
    const sys_days days{date};
    if (weekday{days} != weekday{static_cast<unsigned>(weekdayIndex)})
        return std::nullopt;
    return sys_seconds{days} + hours{hour} + minutes{minute} + seconds{second};
}

}  // namespace fl
