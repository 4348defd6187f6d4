#pragma once

namespace fl {

class GameBalanceConfigs;
class GameFlags;
class GameProgress;
class GameProgressFactory;
class LevelSystem;

// A hook for timed game events beside the deferred calls. This game schedules none, so its
// handlers have nothing to do; it only lets go of the game-start event once it has seen it.
class EventBehaviourSystem {
public:
    EventBehaviourSystem(LevelSystem& levelSystem, GameProgressFactory& progress, GameBalanceConfigs& balance,
                         GameFlags& gameFlags);
    ~EventBehaviourSystem();
    EventBehaviourSystem(const EventBehaviourSystem&) = delete;
    EventBehaviourSystem& operator=(const EventBehaviourSystem&) = delete;

    void Init() {}
    void CreateProgresses() {}
    void PauseEventsDelay() {}
    void PlayEventsDelay() {}
    void OnGameStart();

private:
    LevelSystem& _levelSystem;
    GameProgressFactory& _progress;
    GameBalanceConfigs& _balance;
    GameFlags& _gameFlags;
    GameProgress* _freeMerge = nullptr;
};

}  // namespace fl
