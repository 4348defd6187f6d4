#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "solver/PuzzleRules.h"

namespace fl {

// Breadth-first search over whole drags: the first solution found has the fewest drags.
class LevelSolver {
public:
    struct Result {
        bool solvable = false;
        bool exhausted = true;  // false when the search stopped at the state limit
        std::vector<PuzzleMove> drags;
        size_t statesSearched = 0;
    };

    static constexpr size_t DEFAULT_STATE_LIMIT = 5'000'000;

    // From the start of the level.
    static Result Solve(const PuzzleRules& rules, size_t stateLimit = DEFAULT_STATE_LIMIT);
    // From a board as it stands between drags.
    static Result Solve(const PuzzleRules& rules, const PuzzleState& from, size_t stateLimit = DEFAULT_STATE_LIMIT);
};

}  // namespace fl
