#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "tools/ITickableSystem.h"

namespace fl {

class AppEventProvider;
class BoatView;
class CollisionListener;
class Container;
class GameBalanceConfigs;
class GridView;
class LevelSystem;
class PeopleFactory;
class PointsFactory;
class TrainFactory;
class TrainView;
class WindowsSystem;
struct LevelConfig;
struct TaskConfig;
struct TrainConfig;

// Runs the puzzle of one level: sails the boat to a stop, brings each step's train aboard and
// marks its targets, waits for the board to settle, lets a named train escape, and opens the
// end-of-level window after the last task. Not ticked: it moves on events and timed waits.
class SessionSystem final : public ITickableSystem {
public:
    // Pause after a train move ends before the board is examined again.
    static constexpr float SETTLE_DELAY = 0.2f;

    SessionSystem(LevelSystem& levelSystem, Container& container);
    ~SessionSystem() override;
    SessionSystem(const SessionSystem&) = delete;
    SessionSystem& operator=(const SessionSystem&) = delete;

    void Tick(float deltaTime) override { (void)deltaTime; }

    void OnStartSession();
    void OnDestroyLevel();
    void BoatOnStop();
    void NextStep();
    TrainView* SpawnTrain();
    void OnPeopleCame();
    bool CheckTargetComplete() const;
    void CompleteTarget();
    void TrainFactoryOnEndMove();
    void MoveBoat();
    void NextLevel();

    const LevelConfig* CurrentLevelConfig() const { return _currentLevelConfig; }
    int CurrentTaskConfigId() const { return _currentTaskConfigId; }
    int CurrentTrainConfigId() const { return _currentTrainConfigId; }
    const TrainConfig* CurrentTrainConfig() const { return _currentTrainConfig; }
    const std::vector<Ref<CollisionListener>>& TargetCollisions() const { return _targetCollisions; }

private:
    void ResolveServices();
    // The reason the level cannot be played, or empty when its content holds together.
    std::string ContentProblem() const;
    // Runs `step` after `seconds` of the manual clock (at once without a runtime). Steps capture
    // no more than `this`, which std::function keeps without allocating.
    void After(float seconds, std::function<void()> step);
    void CancelWaits();
    void UnsubscribeTargets();
    void MarkStepOnDisplay();
    // Room for what the level's steps fill and subscribe, taken as it loads: the trains and
    // passengers of the pools, the step's targets and their handlers.
    void PrepareForBoard(GridView& grid);
    // No path may start from the end of a task until the next step begins.
    void SuspendDrag();

    LevelSystem& _levelSystem;
    Container& _container;
    TrainFactory* _trainFactory = nullptr;
    PeopleFactory* _peopleFactory = nullptr;
    GameBalanceConfigs* _gameBalanceConfigs = nullptr;
    PointsFactory* _pointsFactory = nullptr;
    WindowsSystem* _windowsSystem = nullptr;
    AppEventProvider* _appEventProvider = nullptr;

    Ref<GridView> _gridView;
    Ref<BoatView> _boat;
    const LevelConfig* _currentLevelConfig = nullptr;
    int _currentTaskConfigId = 0;
    const TaskConfig* _currentTaskConfig = nullptr;
    int _currentTrainConfigId = 0;
    const TrainConfig* _currentTrainConfig = nullptr;
    std::vector<Ref<CollisionListener>> _targetCollisions;
    bool _waitingForEndMove = false;
    std::vector<TweenHandle> _waits;
};

}  // namespace fl
