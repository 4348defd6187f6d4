#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

namespace fl {

struct EnumEntry {
    int value;
    const char* name;
};

// Names of an enumeration's values, for documents and tables. Specialise with FL_ENUM_NAMES.
template <class E>
struct EnumNames {
    static std::span<const EnumEntry> Entries() { return {}; }
};

template <class E>
    requires std::is_enum_v<E>
std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& entry : EnumNames<E>::Entries()) {
        if (name == entry.name) return static_cast<E>(entry.value);
    }
    return std::nullopt;
}

// The value's name, or an empty view for a value without one.
template <class E>
    requires std::is_enum_v<E>
std::string_view EnumName(E value) {
    for (const auto& entry : EnumNames<E>::Entries()) {
        if (entry.value == static_cast<int>(value)) return entry.name;
    }
    return {};
}

}  // namespace fl

// FL_ENUM_NAMES(Ns::Kind, {0, "None"}, {1, "Soft"}) at namespace scope, after the enumeration.
#define FL_ENUM_NAMES(Type, ...)                                             \
    template <>                                                              \
    struct fl::EnumNames<Type> {                                             \
        static std::span<const ::fl::EnumEntry> Entries() {                  \
            static const ::fl::EnumEntry entries[] = {__VA_ARGS__};          \
            return entries;                                                  \
        }                                                                    \
    }
