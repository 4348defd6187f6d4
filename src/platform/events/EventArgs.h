#pragma once

#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace fl {

// One argument of a loosely typed event (analytics, tutorial actions): the game passes level ids,
// point kinds, placements and names this way. Enumerations travel as their integer value.
using EventArg = std::variant<std::monostate, bool, int, float, double, std::string>;
using EventArgs = std::vector<EventArg>;

// The argument as the game's text form ("True", "3", "0.5", the text itself; "" for nothing).
std::string EventArgText(const EventArg& arg);
// The argument as JSON (null for nothing), for traces and recorded calls.
nlohmann::json EventArgJson(const EventArg& arg);
nlohmann::json EventArgsJson(const EventArgs& args);

// The argument as an int when it holds a number (floats truncated toward zero), else `fallback`.
int EventArgInt(const EventArg& arg, int fallback = 0);

}  // namespace fl
