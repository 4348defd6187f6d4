#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "platform/math/Vector3.h"
#include "solver/PuzzleLevel.h"
#include "solver/PuzzleRules.h"
#include "solver/PuzzleState.h"

namespace fl {

class Container;
class LevelSystem;
class PeopleFactory;
class PointsFactory;
class SessionSystem;
class TrainFactory;

// What a stuck player asks for: the next drag of a shortest solution from where the board
// stands. It reads the live board into the solver's model of the level (read once a level from
// the level's documents, as the solver does) and searches from there.
class BoardHint {
public:
    // A hint is asked for between frames: a board from which the level cannot be finished any
    // more is given up on after this many states (the HUD's restart is the way out then).
    static constexpr size_t STATE_LIMIT = 20'000;

    explicit BoardHint(Container& container);
    BoardHint(const BoardHint&) = delete;
    BoardHint& operator=(const BoardHint&) = delete;

    // The board as the solver sees it; none while anything walks, the boat sails, a step has not
    // begun yet or the level is done.
    std::optional<PuzzleState> ReadBoard();
    // The path of the next drag by tile (column, row), pressed tile first; none when the board is
    // not at rest or no solution is left from here (or none was found within STATE_LIMIT).
    std::optional<std::vector<std::pair<int, int>>> NextDrag();
    // The same path as the tiles' world positions.
    std::optional<std::vector<Vector3>> NextDragPositions();
    // The model of the level in play; none when its documents cannot be read.
    const PuzzleRules* Rules();

private:
    // The systems are looked up on first use: the hint may be made before they exist.
    void Resolve();
    int StepOf(const void* trainConfig) const;

    Container& _container;
    LevelSystem* _levelSystem = nullptr;
    SessionSystem* _sessionSystem = nullptr;
    TrainFactory* _trainFactory = nullptr;
    PeopleFactory* _peopleFactory = nullptr;
    PointsFactory* _pointsFactory = nullptr;
    int _levelId = 0;
    std::optional<PuzzleLevel> _level;
    std::optional<PuzzleRules> _rules;
};

}  // namespace fl
