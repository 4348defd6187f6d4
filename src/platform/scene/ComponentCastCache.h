#pragma once

#include <cstddef>
#include <typeinfo>

namespace fl {

class Component;

// What a dynamic_cast from Component to some class gives, remembered for each concrete class met:
// the answer depends on the two classes alone, and the lookups that walk a tree for a base class
// or an interface ask it of every component they pass. Kept as the distance from the Component
// part to the target part, or as "no".
class ComponentCastCache {
public:
    static constexpr std::ptrdiff_t NO = static_cast<std::ptrdiff_t>(1) << (sizeof(std::ptrdiff_t) * 8 - 2);

    // The remembered distance for casts to the class of `target` from the concrete class `type`;
    // false when this pair has not been met.
    static bool Find(const void* target, const std::type_info* type, std::ptrdiff_t& offset);
    // Remembers a pair (once the table is mostly full, pairs are no longer kept: casts still work).
    static void Remember(const void* target, const std::type_info* type, std::ptrdiff_t offset);
};

namespace detail {

// One address per target class, the key of its casts.
template <class T>
const void* CastTarget() {
    static const char tag = 0;
    return &tag;
}

}  // namespace detail

}  // namespace fl
