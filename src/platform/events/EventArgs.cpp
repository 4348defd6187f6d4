/*
 * Turns a loosely typed argument into text, JSON or an int, according to the alternative the
 * variant holds. Text and JSON have a form for each alternative; the int form falls back where
 * there is no usable number.
 */
#include "platform/events/EventArgs.h"

#include <cmath>
#include <limits>

#include "platform/io/Format.h"

namespace fl {

std::string EventArgText(const EventArg& arg) {
    return std::visit(
        [](const auto& value) -> std::string {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return {};
            } else if constexpr (std::is_same_v<T, std::string>) {
                // Text goes out as it stands, so an empty string and no argument at all give the
                // same result.
                return value;
            } else {
                return ToText(value);
            }
        },
        arg);
}

nlohmann::json EventArgJson(const EventArg& arg) {
    return std::visit(
        [](const auto& value) -> nlohmann::json {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return nullptr;
            } else {
                return value;
            }
        },
        arg);
}

nlohmann::json EventArgsJson(const EventArgs& args) {
    nlohmann::json array = nlohmann::json::array();
    for (const auto& arg : args) array.push_back(EventArgJson(arg));
    return array;
}

int EventArgInt(const EventArg& arg, int fallback) {
    if (const int* value = std::get_if<int>(&arg)) return *value;
    if (const bool* value = std::get_if<bool>(&arg)) return *value ? 1 : 0;
    // Converting a double outside int's range is undefined, so the test comes before the cast. Its
    // limits allow for truncation: 2147483647.9 passes and gives 2147483647, and -2147483648.5
    // gives -2147483648.
    const auto fromReal = [fallback](double value) {
        // Out-of-range or NaN values have no int to give.
        if (!std::isfinite(value) || value >= 2147483648.0 || value <= -2147483649.0) return fallback;
        return static_cast<int>(value);
    };
    if (const float* value = std::get_if<float>(&arg)) return fromReal(*value);
    if (const double* value = std::get_if<double>(&arg)) return fromReal(*value);
    // Text lands here even when it spells a number: "12" gives the fallback, as does an empty
    // argument.
    return fallback;
}

}  // namespace fl
