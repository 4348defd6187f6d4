/*
 * Remembers the result of component casts in a fixed hash table with linear probing. ComponentCast
 * asks Find first and calls Remember after a real dynamic_cast, storing the byte offset or NO.
 * Entries are never removed or changed.
 */
#include "platform/scene/ComponentCastCache.h"

#include <cstdint>

namespace fl {
namespace {

struct Entry {
    const void* target;
    const std::type_info* type;
    std::ptrdiff_t offset;
};

constexpr std::size_t SLOTS = 1024;  // a power of two
// At most 768 of the 1024 slots fill up. Probing for an unknown pair stops only at an empty slot,
// so a full table would loop forever.
constexpr std::size_t MOST = SLOTS * 3 / 4;

// Plain data: ready before any constructor runs, never torn down.
struct Table {
    Entry entries[SLOTS];
    std::size_t count;
};

constinit Table table{};

std::size_t SlotOf(const void* target, const std::type_info* type) {
    const auto a = reinterpret_cast<std::uintptr_t>(target);
    const auto b = reinterpret_cast<std::uintptr_t>(type);
    const std::uintptr_t mixed = (a ^ (b * 0x9E3779B97F4A7C15ull)) >> 4;
    return static_cast<std::size_t>(mixed ^ (mixed >> 17)) & (SLOTS - 1);
}

}  // namespace

bool ComponentCastCache::Find(const void* target, const std::type_info* type, std::ptrdiff_t& offset) {
    for (std::size_t slot = SlotOf(target, type);; slot = (slot + 1) & (SLOTS - 1)) {
        const Entry& entry = table.entries[slot];
        // A null target marks an empty slot, so callers must pass a non-null one.
        if (!entry.target) return false;
        if (entry.target == target && entry.type == type) {
            offset = entry.offset;
            return true;
        }
    }
}

void ComponentCastCache::Remember(const void* target, const std::type_info* type, std::ptrdiff_t offset) {
    // Once the limit is reached new pairs are dropped, and their casts simply run dynamic_cast
    // each time.
    if (table.count >= MOST) return;
    for (std::size_t slot = SlotOf(target, type);; slot = (slot + 1) & (SLOTS - 1)) {
        Entry& entry = table.entries[slot];
        if (entry.target == target && entry.type == type) return;
        if (!entry.target) {
            entry = {target, type, offset};
            ++table.count;
            return;
        }
    }
}

}  // namespace fl
