/*
 * Plays the puzzle on PuzzleState values: which drags a board allows and which board each one
 * leaves. The constructor works out tables per step, Start makes the first state, ForEachMove
 * lists the drags of a state and Apply checks a single given drag. Both of these go through Walk,
 * which moves the train and lets AfterArrivals or EndStep advance the step; entering a step can
 * complete it at once, so one drag may pass several steps. A Step of -1 means the board is stuck.
 * ForEachMove and ShortestPath write to members shared between calls, so an object serves one
 * thread at a time and a visitor must not call ForEachMove on it again.
 */
#include "solver/PuzzleRules.h"

#include <algorithm>
#include <deque>
#include <string>

namespace fl {

PuzzleRules::PuzzleRules(const PuzzleLevel& level) : _level(level) {
    // Which step's train each tile awaits is fixed by the steps alone: targets are marked when a
    // SetTrain step starts, let go when a RemoveTrain step names their train, and the start tile
    // is that step's escape tile until the step ends.
    const size_t tileCount = level.Tiles.size();
    // Holds the index of the awaited train's SetTrain step, not its TrainId; -1 means the tile
    // awaits nobody.
    std::vector<int> awaits(tileCount, -1);
    for (size_t s = 0; s < level.Steps.size(); ++s) {
        const PuzzleStep& step = level.Steps[s];
        Step entry;
        if (step.Type == TaskType::RemoveTrain) {
            for (size_t t = 0; t < tileCount; ++t) {
                const int owner = awaits[t];
                // Compared by TrainId, since the RemoveTrain step has an index of its own. If step
                // 0 sets train 7 on tiles 3 and 4, step 1 sets train 8 on tile 5 and step 2
                // removes train 7, then step 2 releases 3 and 4 while 5 goes on awaiting step 1.
                if (owner >= 0 && level.Steps[static_cast<size_t>(owner)].TrainId == step.TrainId) {
                    entry.released.push_back(static_cast<int>(t));
                    awaits[t] = -1;
                }
            }
            awaits[static_cast<size_t>(level.StartTile)] = static_cast<int>(s);
        } else if (step.Type == TaskType::SetTrain) {
            // A later step takes over a tile that an earlier one had claimed.
            for (int t : step.Targets) awaits[static_cast<size_t>(t)] = static_cast<int>(s);
        }
        // Copied before the start tile is let go, so the escape mark shows up in this step's table
        // and not in the next one's.
        entry.awaits = awaits;
        if (step.Type == TaskType::RemoveTrain) awaits[static_cast<size_t>(level.StartTile)] = -1;
        _steps.push_back(std::move(entry));
    }
    // Counts from the last step back the drags that the steps after each one need at least. A
    // SetTrain step with the start tile among its targets may finish as its train appears, so it
    // adds 0 to keep this a lower bound. For "set A, remove A, set B on the start tile" laterDrags
    // is 1, 0, 0.
    int later = 0;
    for (size_t s = level.Steps.size(); s-- > 0;) {
        _steps[s].laterDrags = later;
        const PuzzleStep& step = level.Steps[s];
        const bool mayEndAboard = step.Type == TaskType::SetTrain &&
                                  std::find(step.Targets.begin(), step.Targets.end(), level.StartTile) != step.Targets.end();
        later += mayEndAboard ? 0 : 1;
    }
}

// A lower bound on the drags still needed, and 0 for a solved or a stuck board. One drag moves one
// train and can set flags for that train alone, so a SetTrain step needs at least one drag for
// each train with an unset target. Two such trains and laterDrags of 1 give 3.
int PuzzleRules::DragsLeftAtLeast(const PuzzleState& state) const {
    if (state.Step < 0 || Solved(state)) return 0;
    const Step& step = _steps[static_cast<size_t>(state.Step)];
    int now = 1;
    if (_level.Steps[static_cast<size_t>(state.Step)].Type == TaskType::SetTrain) {
        // A target flag is only ever set by a passenger of the train it awaits.
        int trains = 0;
        for (const PuzzleTrain& train : state.Trains) {
            for (size_t t = 0; t < step.awaits.size(); ++t) {
                if (step.awaits[t] == train.Step && !state.Complete[t]) {
                    ++trains;
                    // A train counts once however many of its targets are unset, because a single
                    // drag may fill them all.
                    break;
                }
            }
        }
        now = std::max(now, trains);
    }
    return now + step.laterDrags;
}

std::optional<PuzzleState> PuzzleRules::Start() const {
    PuzzleState state;
    state.Complete.assign(_level.Tiles.size(), false);
    if (!EnterStep(state, 0)) return std::nullopt;
    return state;
}

// Accepts the -1 of an empty neighbour slot and answers false, so callers can pass neighbours
// straight in. It must therefore be called before the tile is used as an index.
bool PuzzleRules::Free(const std::vector<int>& occupancy, int tile) const {
    return tile >= 0 && occupancy[static_cast<size_t>(tile)] < 0 && !_level.Tiles[static_cast<size_t>(tile)].Blocked;
}

// Makes `step` the current one and does what its beginning brings. Returns false when play cannot
// go on, either here or in a later step that this one ran straight into.
bool PuzzleRules::EnterStep(PuzzleState& state, int step) const {
    state.Step = step;
    state.Waiting = false;
    if (Solved(state)) return true;
    const PuzzleStep& config = _level.Steps[static_cast<size_t>(step)];
    if (config.Type == TaskType::RemoveTrain) {
        // The tiles the leaving train was to stand on give up their flags, as they await nobody
        // from this step on.
        for (int tile : _steps[static_cast<size_t>(step)].released) state.Complete[static_cast<size_t>(tile)] = false;
        return true;
    }
    if (config.Type != TaskType::SetTrain) return true;
    const int start = _level.StartTile;
    // A new train appears on the start tile, so a train still standing there leaves the level
    // stuck.
    if (!Free(state.Occupancy(_level.Tiles.size()), start)) return false;
    // The train starts as its leader alone on the start tile. With one passenger it is complete at
    // once and so not Entering.
    state.Trains.push_back(PuzzleTrain{step, config.PeopleCount > 1, {start}});
    if (_steps[static_cast<size_t>(step)].awaits[static_cast<size_t>(start)] == step)
        state.Complete[static_cast<size_t>(start)] = true;
    // When the start tile is the step's whole pattern, the step ends here without a drag, and
    // EndStep calls EnterStep for the next one.
    AfterArrivals(state, {start}, true);
    return state.Step >= 0;
}

void PuzzleRules::EndStep(PuzzleState& state) const {
    if (!EnterStep(state, state.Step + 1)) state.Step = -1;  // stuck for good
}

// Looks at the current step's own targets, whereas BoardComplete also covers the tiles that await
// trains of earlier steps.
bool PuzzleRules::TargetsComplete(const PuzzleState& state) const {
    const PuzzleStep& step = _level.Steps[static_cast<size_t>(state.Step)];
    return std::all_of(step.Targets.begin(), step.Targets.end(),
                       [&](int tile) { return state.Complete[static_cast<size_t>(tile)]; });
}

bool PuzzleRules::BoardComplete(const PuzzleState& state) const {
    const std::vector<int>& awaits = _steps[static_cast<size_t>(state.Step)].awaits;
    const bool escaping = _level.Steps[static_cast<size_t>(state.Step)].Type == TaskType::RemoveTrain;
    for (size_t t = 0; t < awaits.size(); ++t) {
        if (awaits[t] < 0 || (escaping && static_cast<int>(t) == _level.StartTile)) continue;
        if (!state.Complete[t]) return false;
    }
    return true;
}

// Decides whether a SetTrain step ends. Once the step's own targets are filled, it ends if the
// whole board is complete; otherwise Waiting is set, and from then on the end of any drag checks
// the whole board again. If the new train fills its pattern while an earlier train is off its own,
// the step waits, and the drag that brings the earlier train back ends it. RemoveTrain steps are
// ended by Walk instead.
void PuzzleRules::AfterArrivals(PuzzleState& state, const std::vector<int>& arrivals, bool moveEnded) const {
    if (state.Step < 0 || Solved(state)) return;
    const PuzzleStep& step = _level.Steps[static_cast<size_t>(state.Step)];
    if (step.Type != TaskType::SetTrain) return;
    if (state.Waiting) {
        // The session looks at the board again once a move has ended.
        if (moveEnded && BoardComplete(state)) EndStep(state);
        return;
    }
    const bool onTarget = std::any_of(arrivals.begin(), arrivals.end(), [&](int tile) {
        return std::find(step.Targets.begin(), step.Targets.end(), tile) != step.Targets.end();
    });
    if (!onTarget || !TargetsComplete(state)) return;
    if (BoardComplete(state))
        EndStep(state);
    else
        state.Waiting = true;
}

// True while a RemoveTrain step names this train. A train that is still Entering cannot leave.
bool PuzzleRules::CanEscape(const PuzzleState& state, const PuzzleTrain& train) const {
    if (state.Step < 0 || Solved(state) || train.Entering) return false;
    const PuzzleStep& step = _level.Steps[static_cast<size_t>(state.Step)];
    return step.Type == TaskType::RemoveTrain && _level.Steps[static_cast<size_t>(train.Step)].TrainId == step.TrainId;
}

// Moves a train along `path` and writes the resulting board to `next`. The path must begin at an
// end of the train and go on over free tiles, which the callers see to. Returns false when the
// path is too short for the passengers to get aboard or when the board ends up stuck; `next` is
// then of no use.
bool PuzzleRules::Walk(const PuzzleState& state, int trainIndex, const std::vector<int>& path, PuzzleState& next) const {
    const PuzzleTrain& train = state.Trains[static_cast<size_t>(trainIndex)];
    const size_t count = static_cast<size_t>(_level.Steps[static_cast<size_t>(train.Step)].PeopleCount);
    const bool fromHead = path.front() == train.Body.front();
    // The move list: the path from its far end back, then the others' tiles from the leader on.
    std::vector<int> moveList(path.rbegin(), path.rend());
    // The end that leads is already in the path, hence the + 1. Body 4,5,6 with path 4,3 gives the
    // list 3,4,5,6, and the first three tiles make the new body 3,4,5. An Entering train has
    // nobody else on the board, so its path alone must hold all passengers: three of them need a
    // path of three tiles.
    if (!train.Entering) {
        if (fromHead)
            moveList.insert(moveList.end(), train.Body.begin() + 1, train.Body.end());
        else
            moveList.insert(moveList.end(), train.Body.rbegin() + 1, train.Body.rend());
    }
    if (moveList.size() < count) return false;  // "Can`t move"

    next = state;
    const int config = train.Step;
    // Taken from the step the drag began in, because `next` may already be in a later step by the
    // end.
    const std::vector<int>& awaits = _steps[static_cast<size_t>(state.Step)].awaits;
    // Every tile the passengers leave or walk across drops its own target flag ...
    const auto drop = [&](int tile) {
        if (awaits[static_cast<size_t>(tile)] == config) next.Complete[static_cast<size_t>(tile)] = false;
    };
    // Flags are dropped before they are set again below; the other way round, a target the train
    // still covers after the drag would lose its flag.
    for (int tile : path) drop(tile);
    for (int tile : train.Body) drop(tile);

    // The front of the move list is the end of the path. Erasing the train shifts the indices of
    // those behind it, so a move's Train is valid only for the state it was made from.
    if (moveList.front() == _level.StartTile && CanEscape(state, train)) {
        next.Trains.erase(next.Trains.begin() + trainIndex);
        EndStep(next);  // the last passenger out ends the RemoveTrain step
    } else {
        // ... and the tiles they come to rest on take it up again.
        PuzzleTrain& moved = next.Trains[static_cast<size_t>(trainIndex)];
        moved.Entering = false;
        moved.Body.assign(count, -1);
        // Led by the tail, the list is filled in backwards so that head and tail keep their ends:
        // body 4,5,6 with path 6,7 gives the list 7,6,5,4 and the body 5,6,7.
        for (size_t k = 0; k < count; ++k) moved.Body[fromHead ? k : count - 1 - k] = moveList[k];
        for (int tile : moved.Body) {
            if (awaits[static_cast<size_t>(tile)] == config) next.Complete[static_cast<size_t>(tile)] = true;
        }
        // (AfterArrivals reads the arrivals before a next train can join the list.)
        AfterArrivals(next, moved.Body, true);
    }
    return next.Step >= 0;
}

// Plays one given drag after checking it in full: it must have two tiles or more, start at an end
// of the train, and step from neighbour to neighbour over free tiles without repeating one. The
// move's Escape flag is not read, since the path and the state decide whether the train leaves.
std::optional<PuzzleState> PuzzleRules::Apply(const PuzzleState& state, const PuzzleMove& move) const {
    if (state.Step < 0 || Solved(state) || move.Train < 0 || move.Train >= static_cast<int>(state.Trains.size()) ||
        move.Path.size() < 2)
        return std::nullopt;
    const PuzzleTrain& train = state.Trains[static_cast<size_t>(move.Train)];
    const int lead = move.Path.front();
    const bool fromTail = !train.Entering && lead == train.Body.back();
    if (lead != train.Body.front() && !fromTail) return std::nullopt;
    // Includes the moving train itself, so a path cannot cross tiles the train would clear during
    // the same drag.
    const std::vector<int> occupancy = state.Occupancy(_level.Tiles.size());
    std::vector<char> seen(_level.Tiles.size(), 0);
    seen[static_cast<size_t>(lead)] = 1;
    for (size_t i = 1; i < move.Path.size(); ++i) {
        const int tile = move.Path[i];
        if (!Free(occupancy, tile) || seen[static_cast<size_t>(tile)]) return std::nullopt;
        const auto& neighbors = _level.Tiles[static_cast<size_t>(move.Path[i - 1])].Neighbors;
        if (std::find(neighbors.begin(), neighbors.end(), tile) == neighbors.end()) return std::nullopt;
        seen[static_cast<size_t>(tile)] = 1;
    }
    PuzzleState next;
    if (!Walk(state, move.Train, move.Path, next)) return std::nullopt;
    return next;
}

// Whether `to` is free is not tested, so callers make sure of that. `path` is left as it was when
// no way exists.
bool PuzzleRules::ShortestPath(int from, int to, const std::vector<int>& occupancy, const std::vector<char>& avoid,
                               std::vector<int>& path) const {
    // Breadth-first from `from` over free tiles outside `avoid`, to a tile beside `to`; the path
    // ends with `to`. The search runs once per candidate last stretch, so its lists are reused.
    const size_t tileCount = _level.Tiles.size();
    if (_searchMark.size() != tileCount) {
        _searchMark.assign(tileCount, 0);
        _searchParent.assign(tileCount, -1);
        _searchQueue.reserve(tileCount);
    }
    // Marks hold the number of the round that set them, so a new round makes all old marks stale
    // without clearing the list. Only when the counter wraps to 0 are they wiped, because old
    // numbers could then match new rounds.
    if (++_searchRound == 0) {
        std::fill(_searchMark.begin(), _searchMark.end(), 0);
        _searchRound = 1;
    }
    _searchQueue.assign(1, from);
    _searchMark[static_cast<size_t>(from)] = _searchRound;
    _searchParent[static_cast<size_t>(from)] = -1;
    for (size_t head = 0; head < _searchQueue.size(); ++head) {
        const int tile = _searchQueue[head];
        const auto& neighbors = _level.Tiles[static_cast<size_t>(tile)].Neighbors;
        // Tiles leave the queue in order of distance, so the first one beside `to` gives a
        // shortest path. If `from` is itself beside it, the path is just those two tiles.
        if (std::find(neighbors.begin(), neighbors.end(), to) != neighbors.end()) {
            path.assign(1, to);
            // Follows the parents back to `from`, whose parent of -1 ends the loop. The path 2,3,4
            // is gathered as 4,3,2 and then reversed.
            for (int at = tile; at >= 0; at = _searchParent[static_cast<size_t>(at)]) path.push_back(at);
            std::reverse(path.begin(), path.end());
            return true;
        }
        for (int next : neighbors) {
            if (!Free(occupancy, next) || avoid[static_cast<size_t>(next)] ||
                _searchMark[static_cast<size_t>(next)] == _searchRound)
                continue;
            _searchMark[static_cast<size_t>(next)] = _searchRound;
            _searchParent[static_cast<size_t>(next)] = tile;
            _searchQueue.push_back(next);
        }
    }
    return false;
}

// The tile count is no real limit on the length, as a path that repeats no tile cannot be longer.
void PuzzleRules::AllPaths(int lead, const std::vector<int>& occupancy, size_t minLength,
                           const std::function<void(const std::vector<int>&)>& emit) const {
    GrowPaths(lead, occupancy, _level.Tiles.size(), [&](const std::vector<int>& path) {
        if (path.size() >= minLength) emit(path);
    });
}

// Visits depth-first each path from `lead` that repeats no tile, beginning with `lead` alone. The
// visitor sees the working list itself and must copy what it wants to keep.
void PuzzleRules::GrowPaths(int lead, const std::vector<int>& occupancy, size_t maxLength,
                            const std::function<void(const std::vector<int>&)>& visit) const {
    std::vector<int> path{lead};
    std::vector<char> onPath(_level.Tiles.size(), 0);
    onPath[static_cast<size_t>(lead)] = 1;
    const std::function<void()> grow = [&] {
        visit(path);
        if (path.size() >= maxLength) return;
        for (int next : _level.Tiles[static_cast<size_t>(path.back())].Neighbors) {
            if (!Free(occupancy, next) || onPath[static_cast<size_t>(next)]) continue;
            // Mark and push are undone in full after the call, so that the tile is free again for
            // the other branches.
            onPath[static_cast<size_t>(next)] = 1;
            path.push_back(next);
            grow();
            path.pop_back();
            onPath[static_cast<size_t>(next)] = 0;
        }
    };
    grow();
}

void PuzzleRules::ShortPaths(const PuzzleState& state, int trainIndex, int lead, const std::vector<int>& occupancy,
                             const std::function<void(const std::vector<int>&)>& emit) const {
    // Paths of two to PeopleCount tiles, drawn out one by one.
    const PuzzleTrain& train = state.Trains[static_cast<size_t>(trainIndex)];
    const size_t count = static_cast<size_t>(_level.Steps[static_cast<size_t>(train.Step)].PeopleCount);
    // Mirrors the length check in Walk. A train aboard with four passengers gets paths of 2 to 4
    // tiles, an Entering one just those of 4. A single passenger gets none here, because any drag
    // of two tiles is already longer than the train and belongs to LongPaths.
    const size_t aboard = train.Entering ? 1 : count;
    GrowPaths(lead, occupancy, count, [&](const std::vector<int>& path) {
        if (path.size() >= 2 && path.size() + aboard - 1 >= count) emit(path);
    });
}

void PuzzleRules::LongPaths(const PuzzleState& state, int trainIndex, const std::vector<int>& leads,
                            const std::vector<int>& occupancy, const std::function<void(const std::vector<int>&)>& emit) const {
    // A path longer than the train leaves it on the path's last PeopleCount tiles, whatever way it
    // took to get there, and whichever end led: so walk each possible last stretch once and look
    // for any way from an end of the train to either end of it.
    const PuzzleTrain& train = state.Trains[static_cast<size_t>(trainIndex)];
    const size_t count = static_cast<size_t>(_level.Steps[static_cast<size_t>(train.Step)].PeopleCount);
    const size_t tileCount = _level.Tiles.size();
    const bool escape = CanEscape(state, train);
    // Marks the tiles of the current last stretch. ShortestPath avoids them, so the way there
    // cannot cross the tiles the train is to rest on.
    std::vector<char> stretch(tileCount, 0);
    std::vector<int> walk;
    std::vector<int> path;
    // Joins a way from an end of the train to the stretch, entered at its front or, if reversed,
    // at its back. The way has at least two tiles and ends with `entry`, which the stretch leaves
    // out, so the path is at least one tile longer than the train and never repeats one from
    // ShortPaths.
    const auto tryWalk = [&](bool reversed) {
        const int entry = reversed ? walk.back() : walk.front();
        const int farEnd = reversed ? walk.front() : walk.back();
        if (escape && farEnd == _level.StartTile) return false;  // that way out is an escape
        for (int lead : leads) {
            if (!ShortestPath(lead, entry, occupancy, stretch, path)) continue;
            if (reversed)
                path.insert(path.end(), walk.rbegin() + 1, walk.rend());
            else
                path.insert(path.end(), walk.begin() + 1, walk.end());
            emit(path);
            return true;
        }
        return false;
    };
    const std::function<void()> grow = [&] {
        if (walk.size() == count) {
            // A stretch and its reverse leave the train on the same tiles, mirrored.
            if (count > 1 && walk.front() > walk.back()) return;
            // The other direction is tried only if the first fails, as one way onto these tiles is
            // enough.
            if (!tryWalk(false) && count > 1) tryWalk(true);
            return;
        }
        for (int next : _level.Tiles[static_cast<size_t>(walk.back())].Neighbors) {
            if (!Free(occupancy, next) || stretch[static_cast<size_t>(next)]) continue;
            stretch[static_cast<size_t>(next)] = 1;
            walk.push_back(next);
            grow();
            walk.pop_back();
            stretch[static_cast<size_t>(next)] = 0;
        }
    };
    // Only tiles an end can reach can start the last stretch.
    std::vector<char> reach(tileCount, 0);
    // Spreads out from all leads at once. The leads are occupied and therefore not marked
    // themselves.
    std::vector<int> queue(leads.begin(), leads.end());
    for (size_t head = 0; head < queue.size(); ++head) {
        for (int next : _level.Tiles[static_cast<size_t>(queue[head])].Neighbors) {
            if (!Free(occupancy, next) || reach[static_cast<size_t>(next)]) continue;
            reach[static_cast<size_t>(next)] = 1;
            queue.push_back(next);
        }
    }
    for (size_t q = 0; q < tileCount; ++q) {
        if (!reach[q]) continue;
        walk.assign(1, static_cast<int>(q));
        stretch[q] = 1;
        grow();
        stretch[q] = 0;
    }
}

// Calls `visit` for the drags that leave a playable board, with the move and the board after it.
// Both arguments are members that the next drag overwrites, so the visitor must copy what it
// keeps.
void PuzzleRules::ForEachMove(const PuzzleState& state,
                              const std::function<void(const PuzzleMove&, const PuzzleState&)>& visit) const {
    if (state.Step < 0 || Solved(state)) return;
    const std::vector<int> occupancy = state.Occupancy(_level.Tiles.size());
    const std::vector<int>& awaits = _steps[static_cast<size_t>(state.Step)].awaits;
    for (size_t t = 0; t < state.Trains.size(); ++t) {
        const PuzzleTrain& train = state.Trains[t];
        const int trainIndex = static_cast<int>(t);
        const bool escape = CanEscape(state, train);
        const auto emit = [&](const std::vector<int>& path) {
            // Any path out through the escape tile ends alike: one of them stands for all.
            if (path.back() == _level.StartTile && escape) return;
            // A drag that is too short or leaves the board stuck is not passed on.
            if (!Walk(state, trainIndex, path, _next)) return;
            _move.Train = trainIndex;
            _move.Path = path;
            _move.Escape = false;
            visit(_move, _next);
        };
        std::vector<int> leads{train.Body.front()};
        // With one passenger head and tail are the same tile, so a second lead would repeat all
        // its drags.
        if (!train.Entering && train.Body.size() > 1) leads.push_back(train.Body.back());
        const size_t count = static_cast<size_t>(_level.Steps[static_cast<size_t>(train.Step)].PeopleCount);
        // A tile that awaits this train and keeps its flag with nobody on it loses the flag to
        // whoever of the train walks across: then the way a path takes matters, so try them all.
        bool stale = false;
        for (size_t tile = 0; tile < occupancy.size(); ++tile) {
            stale = stale || (occupancy[tile] < 0 && awaits[tile] == train.Step && state.Complete[tile]);
        }
        if (!stale) LongPaths(state, trainIndex, leads, occupancy, emit);
        for (int lead : leads) {
            ShortPaths(state, trainIndex, lead, occupancy, emit);
            // ShortPaths covers up to `count` tiles, so this begins at one more. It takes the
            // place of LongPaths, which gives one way per last stretch and would miss boards that
            // differ in the flags dropped on the way.
            if (stale) AllPaths(lead, occupancy, count + 1, emit);
            // ShortestPath does not test its goal, so the start tile is checked here. While a
            // train stands on it, the one named for removal included, there is no escape.
            if (escape && Free(occupancy, _level.StartTile)) {
                const std::vector<char> avoid = [&] {
                    std::vector<char> only(occupancy.size(), 0);
                    only[static_cast<size_t>(_level.StartTile)] = 1;
                    return only;
                }();
                // The search writes straight into _move.Path, so that Walk and the visitor get the
                // path without another copy. Each end that finds a way out gives one escape drag.
                if (!ShortestPath(lead, _level.StartTile, occupancy, avoid, _move.Path)) continue;
                if (!Walk(state, trainIndex, _move.Path, _next)) continue;
                _move.Train = trainIndex;
                _move.Escape = true;
                visit(_move, _next);
            }
        }
    }
}

}  // namespace fl
