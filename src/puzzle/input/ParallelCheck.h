#pragma once

#include <vector>

#include "puzzle/board/NeighborAlignment.h"

namespace fl {

// Tells a straight pair of directions (both horizontal or both vertical) from a corner.
struct ParallelCheck {
    bool Check(const std::vector<NeighborAlignment>& neighborAlignments) const;
};

}  // namespace fl
