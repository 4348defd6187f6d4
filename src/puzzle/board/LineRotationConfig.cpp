/*
 * Matches requested directions to a rotation entry by comparing counts, then looking up each
 * direction, so order plays no part.
 */
#include "puzzle/board/LineRotationConfig.h"

#include <algorithm>

namespace fl {

bool LineRotationConfig::Compare(const std::vector<NeighborAlignment>& neighborAlignments) const {
    if (neighborAlignments.size() != _neighborAlignments.size()) return false;
    // Two empty lists do not count as a match.
    if (neighborAlignments.empty()) return false;
    for (NeighborAlignment alignment : neighborAlignments) {
        if (std::find(_neighborAlignments.begin(), _neighborAlignments.end(), alignment) == _neighborAlignments.end())
            return false;
    }
    return true;
}

}  // namespace fl
