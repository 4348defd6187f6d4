#include "platform/scene/ObjectHeap.h"

#include <new>

namespace fl {
namespace {

struct FreeChunk {
    FreeChunk* next;
};

struct Block {
    Block* previous;  // keeps every block reachable
};

constexpr std::size_t SLOTS = ObjectHeap::LARGEST / ObjectHeap::GRAIN + 1;

// Plain data, ready before any constructor runs: objects made during static initialisation
// find it set up, and nothing tears it down while handles held by other statics still free.
struct HeapState {
    FreeChunk* free[SLOTS];
    char* next;
    char* end;
    Block* blocks;
};

constinit HeapState heap{};

std::size_t SlotOf(std::size_t size) { return (size + ObjectHeap::GRAIN - 1) / ObjectHeap::GRAIN; }

void Push(void* memory, std::size_t slot) {
    auto* chunk = static_cast<FreeChunk*>(memory);
    chunk->next = heap.free[slot];
    heap.free[slot] = chunk;
}

// Starts a new block; what is left of the old one becomes a free chunk of its size (every size is
// a multiple of the grain, so the rest always is one).
void Refill() {
    const std::size_t rest = static_cast<std::size_t>(heap.end - heap.next);
    if (rest >= ObjectHeap::GRAIN) Push(heap.next, rest / ObjectHeap::GRAIN);
    auto* block = static_cast<Block*>(::operator new(ObjectHeap::BLOCK));
    block->previous = heap.blocks;
    heap.blocks = block;
    constexpr std::size_t HEADER = (sizeof(Block) + ObjectHeap::GRAIN - 1) / ObjectHeap::GRAIN * ObjectHeap::GRAIN;
    heap.next = reinterpret_cast<char*>(block) + HEADER;
    heap.end = reinterpret_cast<char*>(block) + ObjectHeap::BLOCK;
}

}  // namespace

void* ObjectHeap::Allocate(std::size_t size) {
    if (!POOLED || size > LARGEST) return ::operator new(size);
    const std::size_t slot = SlotOf(size == 0 ? 1 : size);
    if (FreeChunk* chunk = heap.free[slot]) {
        heap.free[slot] = chunk->next;
        return chunk;
    }
    const std::size_t bytes = slot * GRAIN;
    if (static_cast<std::size_t>(heap.end - heap.next) < bytes) Refill();
    void* memory = heap.next;
    heap.next += bytes;
    return memory;
}

void ObjectHeap::Free(void* memory, std::size_t size) {
    if (!memory) return;
    if (!POOLED || size > LARGEST) {
        ::operator delete(memory);
        return;
    }
    Push(memory, SlotOf(size == 0 ? 1 : size));
}

}  // namespace fl
