#pragma once

#include <cstddef>

namespace fl {

// Storage for scene objects and components. A scene is thousands of small objects made in bursts
// (a document, a template copy, a board's cells) and freed in bursts; carving them from large
// blocks, with a free list per size, costs a few instructions where the general heap costs
// hundreds. Blocks are kept for the process: a freed object's memory serves the next object of
// the same size. Everything runs on the main thread.
class ObjectHeap {
public:
    // Memory comes in steps of GRAIN bytes; anything larger than LARGEST goes to the general heap.
    static constexpr std::size_t GRAIN = 16;
    static constexpr std::size_t LARGEST = 2048;
    static constexpr std::size_t BLOCK = 64 * 1024;

    // Under AddressSanitizer every object is its own allocation, so a stale one is caught.
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool POOLED = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    static constexpr bool POOLED = false;
#else
    static constexpr bool POOLED = true;
#endif
#else
    static constexpr bool POOLED = true;
#endif

    static void* Allocate(std::size_t size);
    // `size` is what was asked of Allocate for this memory.
    static void Free(void* memory, std::size_t size);
};

// For the lists a scene object keeps (its components, its children): their storage is made and
// freed with the object, so it comes from the same place.
template <class T>
struct ObjectHeapAllocator {
    using value_type = T;

    ObjectHeapAllocator() = default;
    template <class U>
    ObjectHeapAllocator(const ObjectHeapAllocator<U>&) {}

    T* allocate(std::size_t count) { return static_cast<T*>(ObjectHeap::Allocate(count * sizeof(T))); }
    void deallocate(T* memory, std::size_t count) { ObjectHeap::Free(memory, count * sizeof(T)); }

    friend bool operator==(const ObjectHeapAllocator&, const ObjectHeapAllocator&) { return true; }
};

}  // namespace fl
