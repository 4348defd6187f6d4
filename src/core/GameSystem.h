#pragma once

#include <chrono>

#include "balance/GameParamType.h"
#include "core/GameFlag.h"
#include "params/IGameParam.h"
#include "params/IGameProgress.h"
#include "services/connectivity/DateTime.h"
#include "tools/ITickableSystem.h"

namespace fl {

class Container;
class GameBalanceConfigs;
class GameFlags;
class GameParam;
class GameParamFactory;
class GameProgressFactory;
class LevelSystem;
class LoadingSystem;
class ConnectionSystem;
class ProjectSettings;

// The run's state (loading, playing), the player's level, the two currencies and the daily
// restart time. Every spend and gain goes through here so displays refresh through the
// parameters' update events.
class GameSystem : public IGameParam, public IGameProgress, public ITickableSystem {
public:
    enum class GameState { Loading = 0, Play = 1, Pause = 2 };
    static constexpr int DAILY_HOURS = 4;

    GameSystem(LoadingSystem& loader, LevelSystem& levels);
    ~GameSystem() override;
    GameSystem(const GameSystem&) = delete;
    GameSystem& operator=(const GameSystem&) = delete;
    void Inject(Container& container);

    // Creates the saved parameters: DailyQuestsRewardReceived 0, Level 1, Soft = StartSoft, Hard 0.
    void Init();
    void OnLoadedGame();
    void OnLoadedLevel() {}

    // The current level's id in a developer build, else the saved level truncated.
    int Level() const;
    bool GamePaused() const { return _state == GameState::Loading || _state == GameState::Pause; }
    GameState State() const { return _state; }

    void IncLevel();
    void AddCurrency(GameParamType type, float value);
    bool IsEnoughCurrency(GameParamType type, float needed) const;
    void SpendCurrency(GameParamType type, float value, SpendCurrencyPlace place = SpendCurrencyPlace::None);

    float ToNextDayTime() const;
    void Tick(float deltaTime) override;
    void ResetLocalTimers() {}
    DateTime DailyRestartTime() const { return _dailyRestartTime; }

private:
    GameParam* Currency(GameParamType type) const;
    DateTime ClockNow() const;
    void SetCurrentDay();
    void CheckLocalTimers();
    void UpdateCurrentDay(DateTime now);

    LoadingSystem& _loader;
    LevelSystem& _levels;
    ProjectSettings* _projectSettings = nullptr;
    GameFlags* _flags = nullptr;
    GameBalanceConfigs* _balance = nullptr;
    GameParamFactory* _params = nullptr;
    GameProgressFactory* _progress = nullptr;
    Container* _container = nullptr;
    ConnectionSystem* _connection = nullptr;
    GameState _state = GameState::Loading;
    GameParam* _soft = nullptr;
    GameParam* _hard = nullptr;
    GameParam* _level = nullptr;
    DateTime _dailyRestartTime = MIN_DATE_TIME;
    int _lastVisitedDayOfYear = 0;
};

}  // namespace fl
