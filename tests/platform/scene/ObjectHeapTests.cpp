/*
 * Fills pieces from ObjectHeap with a byte mark per piece and reads the marks back later, which
 * shows that no two live pieces share memory. AllocateMixed makes and marks the pieces, Intact
 * re-reads them, and the tests return each piece with the size it was allocated with, because Free
 * takes the size from its caller.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "platform/scene/ObjectHeap.h"

namespace fl::test {
namespace {

struct Piece {
    unsigned char* memory;
    std::size_t size;
    unsigned char mark;
};

// Sizes across the grain, the pooled limit and beyond it, interleaved so that blocks run out in
// the middle of a size and their rests are handed out.
std::vector<Piece> AllocateMixed(std::size_t rounds) {
    static constexpr std::size_t SIZES[] = {1, 16, 17, 40, 100, 333, 1000, ObjectHeap::LARGEST, ObjectHeap::LARGEST + 1};
    std::vector<Piece> pieces;
    for (std::size_t round = 0; round < rounds; ++round) {
        for (std::size_t size : SIZES) {
            auto* memory = static_cast<unsigned char*>(ObjectHeap::Allocate(size));
            // The mark follows from the piece's index, so neighbours differ: index 0 gives 1 and
            // index 1 gives 8. The cast wraps at 256, and as 7 is odd a mark comes back only after
            // 256 pieces.
            const auto mark = static_cast<unsigned char>(pieces.size() * 7 + 1);
            std::memset(memory, mark, size);
            pieces.push_back({memory, size, mark});
        }
    }
    return pieces;
}

bool Intact(const Piece& piece) {
    return std::all_of(piece.memory, piece.memory + piece.size, [&](unsigned char byte) { return byte == piece.mark; });
}

TEST(ObjectHeap, PiecesAreAlignedAndNeverOverlapAcrossBlocks) {
    // Several blocks' worth, so refills and block rests are crossed many times.
    const std::size_t rounds = 4 * ObjectHeap::BLOCK / 3000 + 1;
    std::vector<Piece> pieces = AllocateMixed(rounds);
    for (const Piece& piece : pieces) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(piece.memory) % ObjectHeap::GRAIN, 0u) << piece.size;
        EXPECT_TRUE(Intact(piece)) << "piece of " << piece.size << " bytes was overwritten";
    }
    for (const Piece& piece : pieces) ObjectHeap::Free(piece.memory, piece.size);
}

TEST(ObjectHeap, FreedMemoryServesTheNextPiecesOfItsSize) {
    if (!ObjectHeap::POOLED) GTEST_SKIP() << "every piece is its own allocation in this build";
    std::vector<Piece> first = AllocateMixed(50);
    std::set<unsigned char*> freed;
    for (const Piece& piece : first) {
        if (piece.size <= ObjectHeap::LARGEST) freed.insert(piece.memory);
        ObjectHeap::Free(piece.memory, piece.size);
    }
    // The same rounds ask for as many pieces of each size as were just freed, so each pooled
    // request can be met from the set.
    std::vector<Piece> second = AllocateMixed(50);
    for (const Piece& piece : second) {
        if (piece.size <= ObjectHeap::LARGEST) {
            EXPECT_TRUE(freed.count(piece.memory)) << piece.size;
        }
        EXPECT_TRUE(Intact(piece));
    }
    for (const Piece& piece : second) ObjectHeap::Free(piece.memory, piece.size);
}

}  // namespace
}  // namespace fl::test
