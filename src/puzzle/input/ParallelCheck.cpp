/*
 * Tests whether two directions lie on one axis: the first picks the axis, and the second must be
 * on it too.
 */
#include "puzzle/input/ParallelCheck.h"

#include <algorithm>
#include <array>

namespace fl {
namespace {

constexpr std::array VERTICAL_PARALLELS{NeighborAlignment::Forward, NeighborAlignment::Backward};
constexpr std::array HORIZONTAL_PARALLELS{NeighborAlignment::Right, NeighborAlignment::Left};

template <size_t N>
bool BothIn(const std::array<NeighborAlignment, N>& set, NeighborAlignment a, NeighborAlignment b) {
    const auto in = [&set](NeighborAlignment x) { return std::find(set.begin(), set.end(), x) != set.end(); };
    return in(a) && in(b);
}

}  // namespace

bool ParallelCheck::Check(const std::vector<NeighborAlignment>& neighborAlignments) const {
    // A lone direction has no partner to be straight with.
    if (neighborAlignments.size() != 2) return false;
    const NeighborAlignment first = neighborAlignments[0];
    const NeighborAlignment second = neighborAlignments[1];
    if (first == NeighborAlignment::Right || first == NeighborAlignment::Left)
        return BothIn(HORIZONTAL_PARALLELS, first, second);
    // Forward with Backward passes, Forward with Right does not. A first direction of None also
    // lands here and fails, being in neither set.
    return BothIn(VERTICAL_PARALLELS, first, second);
}

}  // namespace fl
