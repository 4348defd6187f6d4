#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/io/Format.h"
#include "platform/io/Log.h"

namespace fl {

// Turns table texts into values for the importer.
class EntityConverter {
public:
    // Cell texts with a meaning of their own to the importer.
    static constexpr std::string_view NONE = "none";
    static constexpr std::string_view EXP = "E+";
    // Numbers are read the US English way whatever the machine's locale is.
    static constexpr std::string_view CULTURE = "en-US";

    // Accepts a decimal comma ("1,5"), digit groups split by spaces or no-break spaces ("1 000"),
    // a sign, a decimal point, an exponent ("2.5E+3") and white space around the number. Only
    // finite numbers count: "NaN", "Infinity" and values beyond float's range answer false.
    // On false `value` is untouched.
    static bool TryParseFloat(std::string_view str, float& value);
    // The same texts, read to double precision.
    static bool TryParseDouble(std::string_view str, double& value);

    enum class WholeResult { Ok, NotANumber, NotWhole, OutOfRange };
    // The same texts read exactly as a whole number from `low` to `high` ("12", "1,2E+1",
    // "2147483647"), never through a binary fraction, so no digit is rounded away. On anything
    // but Ok `value` is untouched.
    static WholeResult TryParseWhole(std::string_view str, int64_t low, int64_t high, int64_t& value);

    // A value-initialised T, or none (with one error line) for a type that cannot be built
    // without arguments.
    template <class T>
    static std::optional<T> GetDefaultValue() {
        if constexpr (std::is_default_constructible_v<T>) {
            return T{};
        } else {
            Log::Error(
                Format("{0}", std::string("No parameterless constructor for type ") + typeid(T).name()));
            return std::nullopt;
        }
    }
};

}  // namespace fl
