/*
 * Turns the live board into a solver state, searches from it and hands back the first drag of the
 * solution. NextDragPositions builds on NextDrag, which needs a state from ReadBoard, which in
 * turn starts with Rules to look up the systems and load the level's model. Tiles are passed
 * around as indices into that model's tile list and trains as step numbers, and turn back into
 * columns, rows and positions only on the way out. A board that does not match the model at rest
 * ends the request early with no result.
 */
#include "puzzle/hint/BoardHint.h"

#include <algorithm>

#include "balance/LevelConfig.h"
#include "content/ContentFolder.h"
#include "core/LevelSystem.h"
#include "core/LevelView.h"
#include "platform/container/Container.h"
#include "platform/io/Log.h"
#include "points/PointsFactory.h"
#include "puzzle/board/CollisionListener.h"
#include "puzzle/board/GridItem.h"
#include "puzzle/board/GridView.h"
#include "puzzle/people/BasePeopleView.h"
#include "puzzle/people/PeopleFactory.h"
#include "puzzle/session/SessionSystem.h"
#include "puzzle/trains/TrainFactory.h"
#include "puzzle/trains/TrainView.h"
#include "solver/LevelSolver.h"
#include "solver/PuzzleLevelReader.h"

namespace fl {

BoardHint::BoardHint(Container& container) : _container(container) {}

// A lookup that fails leaves its pointer null and is tried again on the next call; one that
// succeeds is kept.
void BoardHint::Resolve() {
    if (!_levelSystem) _levelSystem = _container.TryResolve<LevelSystem>();
    if (!_sessionSystem) _sessionSystem = _container.TryResolve<SessionSystem>();
    if (!_trainFactory) _trainFactory = _container.TryResolve<TrainFactory>();
    if (!_peopleFactory) _peopleFactory = _container.TryResolve<PeopleFactory>();
    if (!_pointsFactory) _pointsFactory = _container.TryResolve<PointsFactory>();
}

const PuzzleRules* BoardHint::Rules() {
    Resolve();
    const LevelView* view = _levelSystem ? _levelSystem->CurrentLevel() : nullptr;
    if (!view) return nullptr;
    if (view->Id() != _levelId) {
        // The id is stored before the read, so a level whose documents cannot be read is tried and
        // logged once rather than on every request. The old rules go before the level they were
        // built from is replaced.
        _levelId = view->Id();
        _rules.reset();
        auto read = PuzzleLevelReader::Read(ContentFolder::Root(), _levelId);
        _level = std::move(read.level);
        if (_level)
            _rules.emplace(*_level);
        else
            Log::Warning("No hint for level " + std::to_string(_levelId) + ": " + read.error);
    }
    return _rules ? &*_rules : nullptr;
}

// Numbers trains across all tasks in config order: with two trains in the first task and three in
// the second, the second train of the second task is step 3. Configs are matched by address, so an
// equal copy is not found; null or a foreign config gives -1.
int BoardHint::StepOf(const void* trainConfig) const {
    const LevelConfig* config = _sessionSystem ? _sessionSystem->CurrentLevelConfig() : nullptr;
    if (!config) return -1;
    int step = 0;
    for (const TaskConfig& task : config->TaskConfig) {
        for (const TrainConfig& train : task.TrainConfigs) {
            if (&train == trainConfig) return step;
            ++step;
        }
    }
    return -1;
}

std::optional<PuzzleState> BoardHint::ReadBoard() {
    // Rules comes first because it also fills the system pointers tested below.
    const PuzzleRules* rules = Rules();
    GridView* grid = _pointsFactory ? _pointsFactory->GetPointViewTypeOf<GridView>(PointType::Grid) : nullptr;
    if (!rules || !grid || !_sessionSystem || !_trainFactory || !_peopleFactory) return std::nullopt;
    const PuzzleLevel& level = rules->Level();
    const int step = StepOf(_sessionSystem->CurrentTrainConfig());
    if (step < 0 || _sessionSystem->CurrentTaskConfigId() != level.Steps[static_cast<size_t>(step)].Task)
        return std::nullopt;  // the level is done, or the boat sails to the next task

    PuzzleState state;
    state.Step = step;
    state.Complete.assign(level.Tiles.size(), false);
    bool drawable = false;
    // Gives the model's index of a live tile, or -1 when the tile or its cell is gone.
    const auto tileOf = [&level](const CollisionListener* tile) {
        const GridItem* cell = tile ? tile->MyGridItem() : nullptr;
        return cell ? level.TileAt(cell->Column(), cell->Row()) : -1;
    };
    for (const Ref<GridItem>& cell : grid->GridItems()) {
        const CollisionListener* tile = cell.Get() ? cell.Get()->GetCollisionListener() : nullptr;
        const int index = tileOf(tile);
        if (index < 0) continue;
        state.Complete[static_cast<size_t>(index)] = tile->TargetComplete();
        drawable = drawable || tile->CanDrawLine();
        // The mark has to agree on every tile: during a RemoveTrain step it sits on the start tile
        // and nowhere else, and during other steps nowhere at all. With start tile 4, a mark on 7
        // or none on 4 both refuse the board.
        if (tile->EscapePoint() != (index == level.StartTile && level.Steps[static_cast<size_t>(step)].Type ==
                                                                     TaskType::RemoveTrain))
            return std::nullopt;  // the escape tile is not marked yet, or still marked
    }
    if (!drawable) return std::nullopt;  // drawing is suspended

    bool currentAboard = false;
    for (const Ref<TrainView>& live : _trainFactory->Trains()) {
        const TrainView* train = live.Get();
        if (!train) continue;
        PuzzleTrain entry{StepOf(train->GetTrainConfig()), false, {}};
        if (entry.Step < 0) return std::nullopt;
        currentAboard = currentAboard || entry.Step == step;
        for (const BasePeopleView* people : _peopleFactory->GetPeopleByOwner(train)) {
            if (people->State() != PeopleState::Idle) return std::nullopt;  // still walking
            const int index = tileOf(people->GetCollisionListener());
            if (index >= 0)
                entry.Body.push_back(index);
            else
                entry.Entering = true;  // waiting beside the board
        }
        // With every passenger still beside the board, the train has no tile to be dragged from.
        if (entry.Body.empty()) return std::nullopt;
        state.Trains.push_back(std::move(entry));
    }
    if (level.Steps[static_cast<size_t>(step)].Type == TaskType::SetTrain) {
        // A SetTrain step can only be searched once its own train is among the live ones.
        if (!currentAboard) return std::nullopt;
        // Once the step's targets were all filled, the session only looks again after moves.
        state.Waiting = _sessionSystem->TargetCollisions().empty();
    }
    return state;
}

std::optional<std::vector<std::pair<int, int>>> BoardHint::NextDrag() {
    const std::optional<PuzzleState> board = ReadBoard();
    if (!board) return std::nullopt;
    // The rules are set here: ReadBoard returns a state only after Rules has succeeded.
    const LevelSolver::Result result = LevelSolver::Solve(*_rules, *board, STATE_LIMIT);
    // A solvable board with no drags left needs no hint either.
    if (!result.solvable || result.drags.empty()) return std::nullopt;
    std::vector<std::pair<int, int>> path;
    for (int tile : result.drags.front().Path) {
        const PuzzleTile& at = _level->Tiles[static_cast<size_t>(tile)];
        path.emplace_back(at.Column, at.Row);
    }
    return path;
}

std::optional<std::vector<Vector3>> BoardHint::NextDragPositions() {
    const auto path = NextDrag();
    GridView* grid = _pointsFactory ? _pointsFactory->GetPointViewTypeOf<GridView>(PointType::Grid) : nullptr;
    if (!path || !grid) return std::nullopt;
    std::vector<Vector3> positions;
    for (auto [column, row] : *path) {
        for (const Ref<GridItem>& cell : grid->GridItems()) {
            const GridItem* item = cell.Get();
            if (item && item->Column() == column && item->Row() == row) {
                positions.push_back(item->GetTransform().Position());
                break;
            }
        }
    }
    // A path tile without a live cell adds no position, so five tiles may give four points; such a
    // path is refused rather than shown with a gap.
    if (positions.size() != path->size()) return std::nullopt;
    return positions;
}

}  // namespace fl
