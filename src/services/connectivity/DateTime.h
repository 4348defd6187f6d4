#pragma once

#include <chrono>

namespace fl {

// A wall-clock reading in the device's local time zone, to the millisecond. The game's only wall
// clocks are the server time and the level timer of design analytics.
using DateTime = std::chrono::local_time<std::chrono::milliseconds>;

// 0001-01-01 00:00:00: "not set yet".
inline constexpr DateTime MIN_DATE_TIME{
    std::chrono::local_days{std::chrono::year{1} / std::chrono::January / 1}};

// The same instant in the device's local time zone (the TZ environment variable is honoured).
DateTime ToLocalDateTime(std::chrono::sys_time<std::chrono::milliseconds> universal);

}  // namespace fl
