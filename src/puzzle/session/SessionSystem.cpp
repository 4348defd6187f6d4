/*
 * Moves a level forward from event to event: the boat stops, a step begins, its targets fill or
 * its train escapes, and CompleteTarget picks what follows. That is the next train of the task,
 * the next boat stop, or the end window after the last task. The task and train indexes and the
 * config pointers beside them are the shared state and must move together. A null
 * _currentTrainConfig means nothing is in play, and both NextStep and CompleteTarget then return
 * at once. Delays go through After, whose pending steps are cancelled whenever a level starts or
 * goes.
 */
#include "puzzle/session/SessionSystem.h"

#include <algorithm>

#include "balance/GameBalanceConfigs.h"
#include "core/AppEventProvider.h"
#include "core/LevelSystem.h"
#include "core/LevelView.h"
#include "platform/Runtime.h"
#include "platform/container/Container.h"
#include "platform/io/Format.h"
#include "platform/io/Log.h"
#include "points/PointsFactory.h"
#include "puzzle/boat/BoatView.h"
#include "puzzle/board/CollisionListener.h"
#include "puzzle/board/GridView.h"
#include "puzzle/input/InputDragSystem.h"
#include "puzzle/people/PeopleFactory.h"
#include "puzzle/trains/TrainFactory.h"
#include "puzzle/trains/TrainView.h"
#include "ui/windows/WindowsSystem.h"
#include "ui/windows/game/EndLevelWindow.h"
#include "ui/windows/game/GameWindow.h"

namespace fl {

SessionSystem::SessionSystem(LevelSystem& levelSystem, Container& container)
    : _levelSystem(levelSystem), _container(container) {
    _levelSystem.OnStartSession.Add(this, &SessionSystem::OnStartSession);
    _levelSystem.OnDestroyLevel.Add(this, &SessionSystem::OnDestroyLevel);
}

// Pending steps capture this, so they are killed before the object goes. The level system must
// outlive the session, which unsubscribes from it here.
SessionSystem::~SessionSystem() {
    CancelWaits();
    _levelSystem.OnStartSession.Remove(this, &SessionSystem::OnStartSession);
    _levelSystem.OnDestroyLevel.Remove(this, &SessionSystem::OnDestroyLevel);
}

// A service that is found is kept for later levels; one that is missing stays null and is looked
// up again at the next start.
void SessionSystem::ResolveServices() {
    // Looked up when a level starts: the factories and windows are created after the session.
    if (!_trainFactory) _trainFactory = _container.TryResolve<TrainFactory>();
    if (!_peopleFactory) _peopleFactory = _container.TryResolve<PeopleFactory>();
    if (!_gameBalanceConfigs) _gameBalanceConfigs = _container.TryResolve<GameBalanceConfigs>();
    if (!_pointsFactory) _pointsFactory = _container.TryResolve<PointsFactory>();
    if (!_windowsSystem) _windowsSystem = _container.TryResolve<WindowsSystem>();
    if (!_appEventProvider) _appEventProvider = _container.TryResolve<AppEventProvider>();
}

void SessionSystem::OnStartSession() {
    ResolveServices();
    CancelWaits();
    UnsubscribeTargets();
    // Cleared before the checks below, so that an early return leaves no step in play: a boat that
    // stops anyway reaches NextStep, which finds no train config and returns.
    _currentTaskConfigId = 0;
    _currentTrainConfigId = 0;
    _currentLevelConfig = nullptr;
    _currentTaskConfig = nullptr;
    _currentTrainConfig = nullptr;
    _gridView = _pointsFactory ? _pointsFactory->GetPointViewTypeOf<GridView>(PointType::Grid) : nullptr;
    _boat = _pointsFactory ? _pointsFactory->GetPointViewTypeOf<BoatView>(PointType::Boat) : nullptr;
    if (BoatView* boat = _boat.Get()) boat->OnStop.Add(this, &SessionSystem::BoatOnStop);

    const LevelView* level = _levelSystem.CurrentLevel();
    const int levelId = level ? level->Id() : 0;
    // The first config with the level's id wins. Its address is kept, not a copy, so the balance
    // must stay in place while the level runs.
    if (_gameBalanceConfigs) {
        for (const LevelConfig& config : _gameBalanceConfigs->DefaultBalance().Levels) {
            if (config.Id == levelId) {
                _currentLevelConfig = &config;
                break;
            }
        }
    }
    if (!_currentLevelConfig) {
        Log::Error(Format("Can`t find level config index of {0}", levelId));
        return;
    }
    // Vouches for what the lines below use unchecked: a first task, a first train in it, the board
    // and the boat.
    if (const std::string problem = ContentProblem(); !problem.empty()) {
        Log::Error(Format("Level {0} cannot be played: {1}", levelId, problem));
        _currentLevelConfig = nullptr;
        return;
    }
    _currentTaskConfig = &_currentLevelConfig->TaskConfig.front();
    _currentTrainConfig = &_currentTaskConfig->TrainConfigs.front();
    PrepareForBoard(*_gridView);
    _boat->MoveToNextStop();
}

void SessionSystem::PrepareForBoard(GridView& grid) {
    // The level never has more trains and passengers out than it brings aboard in all.
    size_t trains = 0;
    // Trains and passengers are summed over the level, while the largest train is kept apart.
    // SetTrain steps of 4, 6 and 3 passengers give trains 3, peoples 13 and most 6.
    size_t peoples = 0;
    size_t most = 0;
    for (const TaskConfig& task : _currentLevelConfig->TaskConfig) {
        for (const TrainConfig& train : task.TrainConfigs) {
            // Only SetTrain steps spawn a train, so the others need no room in the pools.
            if (train.Type != TaskType::SetTrain) continue;
            // A negative count would turn into a huge size_t; it counts as 0, just as the train's
            // own spawn loop makes no passengers for it.
            const size_t count = static_cast<size_t>(std::max(train.PeopleCount, 0));
            ++trains;
            peoples += count;
            most = std::max(most, count);
        }
    }
    // No more than the pools were made to hold: content that asks for more instantiates, and its
    // lists grow, as its trains come aboard.
    trains = std::min(trains, TrainFactory::POOL_SIZE);
    peoples = std::min(peoples, PeopleFactory::POOL_SIZE);
    most = std::min(most, PeopleFactory::POOL_SIZE);
    const size_t tiles = grid.GridItems().size();
    if (_trainFactory) _trainFactory->PrepareForBoard(trains, tiles, most);
    if (_peopleFactory) _peopleFactory->PrepareForBoard(peoples, tiles);
    if (InputDragSystem* drag = _container.TryResolve<InputDragSystem>()) drag->PrepareForBoard(tiles);
    // The list holds one step's targets at a time, so the largest pattern sets the room, not the
    // sum: patterns of 4 and 6 tiles reserve 6.
    size_t targets = 0;
    for (const PatternConfig& pattern : grid.PatternConfigs()) {
        targets = std::max(targets, pattern.CollisionListeners.size());
        for (const Ref<CollisionListener>& tile : pattern.CollisionListeners) {
            if (CollisionListener* target = tile.Get()) target->OnPeopleCame.Reserve(1);
        }
    }
    _targetCollisions.reserve(targets);
}

// Reports the first problem found. _currentLevelConfig must be set, as it is dereferenced at once.
std::string SessionSystem::ContentProblem() const {
    const LevelConfig& level = *_currentLevelConfig;
    if (level.TaskConfig.empty()) return "its config has no tasks";
    // Each task is entered through the first of its trains, so an empty one would break the
    // session in the middle of a level.
    for (size_t i = 0; i < level.TaskConfig.size(); ++i) {
        if (level.TaskConfig[i].TrainConfigs.empty()) return Format("task {0} has no trains", i);
    }
    const GridView* grid = _gridView.Get();
    if (!grid) return "the level has no board (GridView)";
    if (!grid->GetStartCollisionListener()) return "the board has no start tile";
    const BoatView* boat = _boat.Get();
    if (!boat) return "the level has no boat (BoatView)";
    // The boat sails once at the start and once after each task but the last, so 3 tasks need 3
    // stops.
    if (boat->StopPointCount() < level.TaskConfig.size())
        return Format("the boat has {0} stop points for {1} tasks", boat->StopPointCount(), level.TaskConfig.size());
    for (size_t i = 0; i < level.TaskConfig.size(); ++i) {
        for (const TrainConfig& train : level.TaskConfig[i].TrainConfigs) {
            if (train.Type != TaskType::SetTrain) continue;
            const auto& patterns = grid->PatternConfigs();
            const bool known = std::any_of(patterns.begin(), patterns.end(),
                                           [&](const PatternConfig& pattern) { return pattern.Id == train.PatternId; });
            if (!known) return Format("task {0}: the board has no pattern {1} for train {2}", i, train.PatternId, train.TrainId);
        }
    }
    return {};
}

void SessionSystem::OnDestroyLevel() {
    if (BoatView* boat = _boat.Get()) boat->OnStop.Remove(this, &SessionSystem::BoatOnStop);
    // Nothing of this level may act on the next one.
    CancelWaits();
    UnsubscribeTargets();
    if (_waitingForEndMove && _trainFactory) _trainFactory->EndMove.Remove(this, &SessionSystem::TrainFactoryOnEndMove);
    _waitingForEndMove = false;
    // With these null, an event that still arrives from the old level finds no step to run or
    // complete.
    _currentLevelConfig = nullptr;
    _currentTaskConfig = nullptr;
    _currentTrainConfig = nullptr;
}

void SessionSystem::After(float seconds, std::function<void()> step) {
    Runtime* runtime = Runtime::Current();
    // Here the step has already run when After returns, instead of later.
    if (!runtime) {
        step();
        return;
    }
    // Finished waits are dropped on each call, so the list does not grow with the length of the
    // level.
    std::erase_if(_waits, [](const TweenHandle& wait) { return !wait.IsActive(); });
    _waits.push_back(runtime->Tweens()
                         .Sequence()
                         .AppendInterval(seconds)
                         .AppendCallback(std::move(step))
                         .SetUpdate(TweenClock::Manual));
}

void SessionSystem::CancelWaits() {
    for (const TweenHandle& wait : _waits) wait.Kill();
    _waits.clear();
}

void SessionSystem::BoatOnStop() {
    if (BoatView* boat = _boat.Get()) boat->ShowLadder();
    After(_gameBalanceConfigs ? _gameBalanceConfigs->DefaultBalance().TimeToShowLadder : 0.f, [this] { NextStep(); });
}

// Begins the current train config's step. It is reached after the ladder delay at a stop, or
// straight from CompleteTarget when the task has another train.
void SessionSystem::NextStep() {
    GridView* grid = _gridView.Get();
    if (!grid || !_currentTrainConfig) return;
    // Undoes the SuspendDrag that closed the task before.
    grid->EnableDrag();
    switch (_currentTrainConfig->Type) {
        case TaskType::RemoveTrain:
            // No target tiles are watched for this step: TrainView calls CompleteTarget itself
            // once its last passenger has escaped.
            grid->CreateEscapeTargetFor(*_currentTrainConfig);
            break;
        case TaskType::SetTrain: {
            if (!SpawnTrain()) return;
            // Takes the handler off the tiles of the step before, so that a tile used in both
            // steps does not hold it twice.
            UnsubscribeTargets();
            if (const auto* targets = grid->GenerateTargetFor(*_currentTrainConfig)) _targetCollisions = *targets;
            for (const Ref<CollisionListener>& tile : _targetCollisions) {
                if (CollisionListener* target = tile.Get()) target->OnPeopleCame.Add(this, &SessionSystem::OnPeopleCame);
            }
            break;
        }
        case TaskType::None:
            break;
    }
}

TrainView* SessionSystem::SpawnTrain() {
    TrainView* train = _trainFactory ? _trainFactory->SpawnTrain() : nullptr;
    if (!train) return nullptr;
    const LevelView* level = _levelSystem.CurrentLevel();
    // The position comes before the config: SetTrainConfig spawns the passengers and, without a
    // spawn point of its own, lines them up from where the train stands.
    if (const Transform* spawn = level ? level->TrainSpawnPoint() : nullptr) train->SetPosition(spawn->Position());
    train->SetTrainConfig(_currentTrainConfig);
    if (BoatView* boat = _boat.Get()) train->GetTransform().SetParent(&boat->GetTransform(), true);
    GridView* grid = _pointsFactory ? _pointsFactory->GetPointViewTypeOf<GridView>(PointType::Grid) : nullptr;
    // Must follow SetTrainConfig, since it moves the passengers the train already owns; before
    // that there would be none to move.
    if (CollisionListener* start = grid ? grid->GetStartCollisionListener() : nullptr) train->MoveTrainIntoGrid(start);
    return train;
}

void SessionSystem::UnsubscribeTargets() {
    for (const Ref<CollisionListener>& tile : _targetCollisions) {
        if (CollisionListener* target = tile.Get()) target->OnPeopleCame.Remove(this, &SessionSystem::OnPeopleCame);
    }
    // Clearing keeps the vector's capacity, so the room reserved as the level loaded serves every
    // step.
    _targetCollisions.clear();
}

void SessionSystem::OnPeopleCame() {
    if (!CheckTargetComplete()) return;
    // Comes before CompleteTarget, which may start the next step at once and fill the same list
    // with new targets; unsubscribing afterwards would drop those.
    UnsubscribeTargets();
    CompleteTarget();
}

// A tile that has gone counts as incomplete, while an empty list counts as complete.
bool SessionSystem::CheckTargetComplete() const {
    return std::all_of(_targetCollisions.begin(), _targetCollisions.end(), [](const Ref<CollisionListener>& tile) {
        const CollisionListener* target = tile.Get();
        return target && target->TargetComplete();
    });
}

// Reached from target arrivals, from the settle delay and from a train whose last passenger has
// escaped. A SetTrain step passes only when the whole board checks out, not just its own targets;
// otherwise it comes back here after each move until it does.
void SessionSystem::CompleteTarget() {
    if (!_currentLevelConfig || !_currentTaskConfig || !_currentTrainConfig) return;
    GridView* grid = _gridView.Get();
    if (_currentTrainConfig->Type == TaskType::SetTrain && grid && !grid->CheckComplete()) {
        // Some train is off its targets: look again once the next move has ended.
        if (!_waitingForEndMove && _trainFactory) {
            // The flag keeps the handler on EndMove at most once, however often this point is
            // reached while waiting.
            _trainFactory->EndMove.Add(this, &SessionSystem::TrainFactoryOnEndMove);
            _waitingForEndMove = true;
        }
        return;
    }
    if (_appEventProvider) _appEventProvider->TriggerEvent(AppEventType::Tutorial, GameEvents::TaskCompleted);
    // Must run before the indexes advance, because it reports the task and train that the current
    // pointers name.
    MarkStepOnDisplay();
    if (_currentTrainConfig->Type == TaskType::RemoveTrain && grid) grid->HideEscapeTarget();

    // In a task of 2 trains the index goes from 0 to 1 and the next step starts at once; then it
    // reaches 2, which is past the end, and the task index advances instead.
    ++_currentTrainConfigId;
    if (_currentTrainConfigId < static_cast<int>(_currentTaskConfig->TrainConfigs.size())) {
        _currentTrainConfig = &_currentTaskConfig->TrainConfigs[static_cast<size_t>(_currentTrainConfigId)];
        NextStep();
        return;
    }
    ++_currentTaskConfigId;
    if (_currentTaskConfigId >= static_cast<int>(_currentLevelConfig->TaskConfig.size())) {
        // The last task is done, so no later stop of the boat may begin a step.
        if (BoatView* boat = _boat.Get()) boat->OnStop.Remove(this, &SessionSystem::BoatOnStop);
        NextLevel();
        return;
    }
    _currentTrainConfigId = 0;
    _currentTaskConfig = &_currentLevelConfig->TaskConfig[static_cast<size_t>(_currentTaskConfigId)];
    SuspendDrag();
    // The arrival that ended the task may be a train leader's, whose stop comes right after this
    // and lets paths start again: suspend drawing once more when that has run.
    After(0.f, [this] { SuspendDrag(); });
    if (BoatView* boat = _boat.Get()) boat->HideLadder();
    // The boat waits as long before leaving as the ladder gets on arrival; its next stop then
    // leads through BoatOnStop to NextStep.
    After(_gameBalanceConfigs ? _gameBalanceConfigs->DefaultBalance().TimeToShowLadder : 0.f, [this] { MoveBoat(); });
    _currentTrainConfig = &_currentTaskConfig->TrainConfigs.front();
}

void SessionSystem::MarkStepOnDisplay() {
    BaseWindow* window = _windowsSystem ? _windowsSystem->GetWindow<GameWindow>() : nullptr;
    // The cast yields null for a missing window too, and the mark is then skipped.
    if (auto* game = dynamic_cast<GameWindow*>(window)) game->CompleteTarget(*_currentTaskConfig, *_currentTrainConfig);
}

// Serves one move only. The flag is cleared before the delayed check, so that CompleteTarget can
// subscribe again if the board is still not complete.
void SessionSystem::TrainFactoryOnEndMove() {
    if (_trainFactory) _trainFactory->EndMove.Remove(this, &SessionSystem::TrainFactoryOnEndMove);
    _waitingForEndMove = false;
    After(SETTLE_DELAY, [this] { CompleteTarget(); });
}

void SessionSystem::SuspendDrag() {
    if (GridView* grid = _gridView.Get()) grid->DisableDrag();
}

void SessionSystem::MoveBoat() {
    if (BoatView* boat = _boat.Get()) boat->MoveToNextStop();
}

// Only opens the end window; the session's own state stays as it is until a level is destroyed or
// started.
void SessionSystem::NextLevel() {
    if (_windowsSystem) _windowsSystem->OpenWindow<EndLevelWindow>();
}

}  // namespace fl
