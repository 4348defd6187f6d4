#pragma once

#include <array>
#include <string>
#include <vector>

#include "balance/TaskType.h"

namespace fl {

// One tile of a board as the solver sees it: where it sits in the layout, whether paths may enter
// it, and its four neighbours (indices into PuzzleLevel::Tiles, -1 where there is none).
struct PuzzleTile {
    int Column = 0;
    int Row = 0;
    bool Blocked = false;
    std::array<int, 4> Neighbors{-1, -1, -1, -1};
};

// One step of a level, flattened out of its task: a train to place on its targets or a train to
// send out through the start tile.
struct PuzzleStep {
    TaskType Type = TaskType::None;
    int Task = 0;  // index of the task the step belongs to, from 0
    int TrainId = 0;
    int PeopleCount = 0;
    std::vector<int> Targets;  // tiles of the step's pattern, in the board's pattern order
};

// A level reduced to what decides its puzzle: the board, the start tile and the steps in play
// order. Built from the level template's board layout and the level's tasks in the balance.
struct PuzzleLevel {
    int Id = 0;
    std::vector<PuzzleTile> Tiles;
    int StartTile = -1;
    std::vector<PuzzleStep> Steps;
    float TimeToShowLadder = 0.f;

    // The tile at a layout place, or -1.
    int TileAt(int column, int row) const;
    // "C,R", the way runner scripts name a tile.
    std::string TileName(int tile) const;
    // Links each tile to the tiles beside it in its row and column.
    void LinkNeighbors();
};

}  // namespace fl
