#pragma once

#include <array>
#include <charconv>
#include <concepts>
#include <ostream>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace fl {

// Text form of one Format argument. Bools read "True"/"False" to match the wording of the
// game's existing messages; floats use the shortest text that reads back to the same value.
template <class T>
std::string ToText(const T& value) {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_same_v<V, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_same_v<V, const char*> || std::is_same_v<V, char*>) {
        return value != nullptr ? std::string(value) : std::string();
    } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_enum_v<V>) {
        return ToText(static_cast<std::underlying_type_t<V>>(value));
    } else if constexpr (std::is_floating_point_v<V>) {
        // Plain digits for everyday magnitudes ("100000000", not "1e+08"); exponents only
        // where fixed notation would be unreadable.
        std::array<char, 512> buffer{};
        const V magnitude = value < 0 ? -value : value;
        const bool fixed = magnitude == 0 || (magnitude >= V(1e-5) && magnitude < V(1e15));
        const auto result = fixed ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                                  std::chars_format::fixed)
                                  : std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
        return std::string(buffer.data(), result.ptr);
    } else if constexpr (std::is_arithmetic_v<V>) {
        std::array<char, 32> buffer{};
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
        return std::string(buffer.data(), result.ptr);
    } else {
        static_assert(
            requires(std::ostream & os) { os << value; }, "Format: argument has no text form");
        std::ostringstream out;
        out << value;
        return out.str();
    }
}

// Replaces {0}, {1}, ... in the pattern with the given texts. A placeholder whose index has no
// argument, or anything else in braces, is left as written so a wrong message still shows
// what was meant. Substituted text is not scanned again.
std::string FormatList(std::string_view pattern, std::span<const std::string> args);

// Format("(0001) Level with index {0} not found", index)
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatList(pattern, {});
    } else {
        const std::array<std::string, sizeof...(Args)> texts{ToText(args)...};
        return FormatList(pattern, texts);
    }
}

}  // namespace fl
