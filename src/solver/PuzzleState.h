#pragma once

#include <string>
#include <vector>

namespace fl {

// One train on the board: the step that brought it (its config) and the tiles its passengers rest
// on in ID order, head first. A train that has just come aboard has only its head on the board
// (the start tile); the others wait in a row beside it.
struct PuzzleTrain {
    int Step = 0;
    bool Entering = false;
    std::vector<int> Body;
};

// Where a level stands between two drags: the step in play, whether the session is waiting for a
// move to end before it looks at the board again, the trains in spawn order and every tile's
// target flag (which, like the game's, can outlast the passenger that set it).
struct PuzzleState {
    int Step = 0;
    bool Waiting = false;
    std::vector<PuzzleTrain> Trains;
    std::vector<bool> Complete;

    // A compact encoding for hashing: equal for states that play alike (a train reads the same
    // from either end once it is all aboard).
    std::string Key() const;
    // The same into `key`, reusing its storage.
    void Key(std::string& key) const;
    // Which train rests on each tile, or -1.
    std::vector<int> Occupancy(size_t tileCount) const;
};

// One drag: the train whose end rests on the path's first tile, and the path as drawn.
struct PuzzleMove {
    int Train = 0;
    std::vector<int> Path;
    bool Escape = false;  // the train leaves through the start tile
};

}  // namespace fl
