#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "solver/PuzzleLevel.h"
#include "solver/PuzzleState.h"

namespace fl {

// The puzzle's rules over whole drags, as the game plays them with the TogetherNavmesh move:
//  - a path starts on the tile of a train's end (head or tail) and grows through free neighbour
//    tiles (no passengers, not blocked), never twice over one tile; it needs two tiles, and a
//    train that has just come aboard needs as many tiles as it has passengers;
//  - the leader walks to the path's far end and the others follow like a snake;
//  - a path whose far end is the start tile while it is the escape tile of that train's
//    RemoveTrain step sends the train out;
//  - a SetTrain step ends once its targets hold its passengers and every earlier train still
//    stands on its own targets (else the session looks again after each later move); the next
//    step's train comes aboard onto the start tile, which must then be free.
// Every state is one between drags, with every walk ended and every wait run out.
class PuzzleRules {
public:
    explicit PuzzleRules(const PuzzleLevel& level);

    const PuzzleLevel& Level() const { return _level; }

    // The board when the first train has come aboard; none when the level cannot even start.
    std::optional<PuzzleState> Start() const;
    bool Solved(const PuzzleState& state) const { return state.Step >= static_cast<int>(_level.Steps.size()); }

    // A lower bound of the drags still needed, never above the true number and falling by at
    // most one a drag: each later step needs a drag of its own (but a SetTrain step whose targets
    // take in the start tile, which its train may fill as it comes aboard), and the step in play
    // one drag of every train that has a target without its passenger on it.
    int DragsLeftAtLeast(const PuzzleState& state) const;

    // The outcomes of one drag from `state`, each with a drag that leads to it: every board the
    // game can reach with one drag (some more than once).
    // The move and the state live only during the call.
    void ForEachMove(const PuzzleState& state, const std::function<void(const PuzzleMove&, const PuzzleState&)>& visit) const;
    // The outcome of one drag; none when the game would refuse it.
    std::optional<PuzzleState> Apply(const PuzzleState& state, const PuzzleMove& move) const;

private:
    struct Step {
        std::vector<int> awaits;    // per tile: the step whose train it awaits, or -1, during this step
        std::vector<int> released;  // RemoveTrain: tiles whose targets the step lets go
        int laterDrags = 0;         // drags the later steps need at least
    };

    bool Free(const std::vector<int>& occupancy, int tile) const;
    // Runs the session from the start of step `step` (the previous one just ended); false when the
    // game would get stuck (a train coming aboard onto an occupied start tile).
    bool EnterStep(PuzzleState& state, int step) const;
    void EndStep(PuzzleState& state) const;
    // After passengers came to rest on `arrivals`: the session's checks.
    void AfterArrivals(PuzzleState& state, const std::vector<int>& arrivals, bool moveEnded) const;
    bool TargetsComplete(const PuzzleState& state) const;
    bool BoardComplete(const PuzzleState& state) const;
    bool CanEscape(const PuzzleState& state, const PuzzleTrain& train) const;
    // The drag's outcome into `next`; false when the game refuses the path or gets stuck.
    bool Walk(const PuzzleState& state, int trainIndex, const std::vector<int>& path, PuzzleState& next) const;

    void ShortPaths(const PuzzleState& state, int trainIndex, int lead, const std::vector<int>& occupancy,
                    const std::function<void(const std::vector<int>&)>& emit) const;
    void LongPaths(const PuzzleState& state, int trainIndex, const std::vector<int>& leads,
                   const std::vector<int>& occupancy, const std::function<void(const std::vector<int>&)>& emit) const;
    void AllPaths(int lead, const std::vector<int>& occupancy, size_t minLength,
                  const std::function<void(const std::vector<int>&)>& emit) const;
    // Every simple path over free tiles from `lead`, up to maxLength tiles, shortest prefix first.
    void GrowPaths(int lead, const std::vector<int>& occupancy, size_t maxLength,
                   const std::function<void(const std::vector<int>&)>& visit) const;
    bool ShortestPath(int from, int to, const std::vector<int>& occupancy, const std::vector<char>& avoid,
                      std::vector<int>& path) const;

    const PuzzleLevel& _level;
    std::vector<Step> _steps;
    // Scratch lists of ShortestPath (so one PuzzleRules serves one thread at a time).
    mutable std::vector<unsigned> _searchMark;
    mutable std::vector<int> _searchParent;
    mutable std::vector<int> _searchQueue;
    mutable unsigned _searchRound = 0;
    mutable PuzzleState _next;
    mutable PuzzleMove _move;
};

}  // namespace fl
