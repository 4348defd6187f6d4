#pragma once

#include <optional>
#include <string>
#include <vector>

#include "solver/PuzzleRules.h"

namespace fl {

// Writes drags as a runner script in the form of content/levels/solutions/N.txt: each drag waits
// for what the game reports (the boat at its stop, a train aboard, a move or a step ended).
class SolutionScript {
public:
    // None when a drag is one the rules refuse (the drags do not come from these rules).
    static std::optional<std::string> Write(const PuzzleRules& rules, const std::vector<PuzzleMove>& drags);
    // "drag 0,0 1,0 2,0": the runner command for one path.
    static std::string DragLine(const PuzzleLevel& level, const std::vector<int>& path);
};

}  // namespace fl
