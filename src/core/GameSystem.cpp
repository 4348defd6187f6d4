/*
 * Holds the play state, hands currency changes to the saved parameters and rolls the daily restart
 * time forward. Inject must run before Init, because Init creates the parameters through the
 * injected factory and keeps pointers to three of them. Until then, currency and level changes do
 * nothing. The end of loading switches the state to Play and sets the first restart time; from
 * there on, Tick compares the clock with the last day counted.
 */
#include "core/GameSystem.h"

#include "balance/GameBalanceConfigs.h"
#include "content/ProjectSettings.h"
#include "core/GameFlags.h"
#include "core/LevelSystem.h"
#include "core/LoadingSystem.h"
#include "params/GameParam.h"
#include "params/GameParamFactory.h"
#include "params/GameProgressFactory.h"
#include "platform/container/Container.h"
#include "services/connectivity/ConnectionSystem.h"

namespace fl {
namespace {

using namespace std::chrono;

// Counts from 1: for 1 February, 31 days have passed since 1 January, which gives 32.
int DayOfYear(DateTime time) {
    const local_days day = floor<days>(time);
    const year_month_day date{day};
    return static_cast<int>((day - local_days{date.year() / January / 1}).count()) + 1;
}

int HourOf(DateTime time) { return static_cast<int>(hh_mm_ss{time - floor<days>(time)}.hours().count()); }

// DAILY_HOURS o'clock on the calendar day after `time`.
DateTime NextRestart(DateTime time) {
    return DateTime{floor<days>(time) + days{1} + hours{GameSystem::DAILY_HOURS}};
}

}  // namespace

GameSystem::GameSystem(LoadingSystem& loader, LevelSystem& levels) : _loader(loader), _levels(levels) {
    _loader.OnLoadedGame.Add(this, &GameSystem::OnLoadedGame);
    _levels.OnLoadedLevel.Add(this, &GameSystem::OnLoadedLevel);
}

GameSystem::~GameSystem() {
    _loader.OnLoadedGame.RemoveAll(this);
    _levels.OnLoadedLevel.RemoveAll(this);
}

void GameSystem::Inject(Container& container) {
    _container = &container;
    _projectSettings = container.TryResolve<ProjectSettings>();
    _flags = container.TryResolve<GameFlags>();
    _balance = container.TryResolve<GameBalanceConfigs>();
    _params = container.TryResolve<GameParamFactory>();
    _progress = container.TryResolve<GameProgressFactory>();
    _connection = container.TryResolve<ConnectionSystem>();
}

void GameSystem::Init() {
    if (!_params) return;
    // Without a balance, the soft currency starts at 0.
    const float startSoft = _balance ? _balance->DefaultBalance().StartSoft : 0.f;
    _params->CreateParam(this, GameParamType::DailyQuestsRewardReceived, 0.f, true);
    _level = &_params->CreateParam(this, GameParamType::Level, 1.f, true);
    _soft = &_params->CreateParam(this, GameParamType::Soft, startSoft, true);
    _hard = &_params->CreateParam(this, GameParamType::Hard, 0.f, true);
    // What the skills window's capacity upgrade raises; saved, so a bought level is kept.
    _params->CreateParam(this, GameParamType::CapacityLevel, 0.f, true);
}

void GameSystem::OnLoadedGame() {
    // Loading counts once; a repeated event must not force the state back to Play.
    _loader.OnLoadedGame.Remove(this, &GameSystem::OnLoadedGame);
    _state = GameState::Play;
    SetCurrentDay();
}

int GameSystem::Level() const {
    if (_projectSettings && _projectSettings->DevBuild) {
        // A developer build plays whatever level is on the board.
        if (const LevelView* level = _levels.CurrentLevel()) return level->Id();
    }
    // A level of 3.9 gives 3. Before Init there is no parameter and the result is 0. NaN fails
    // both comparisons below, so it gives 0 too.
    const float value = _level ? _level->Value() : 0.f;
    // Truncation toward zero, with no undefined conversion for values an int cannot hold.
    if (!(value > -2147483648.f && value < 2147483648.f)) return 0;
    return static_cast<int>(value);
}

void GameSystem::IncLevel() {
    if (_level) _level->Change(1.f);
}

// Maps a type to its parameter. Null means that the type is no currency or that Init has not
// created it yet, so callers must check.
GameParam* GameSystem::Currency(GameParamType type) const {
    switch (type) {
        case GameParamType::Soft:
            return _soft;
        case GameParamType::Hard:
            return _hard;
        default:
            return nullptr;
    }
}

void GameSystem::AddCurrency(GameParamType type, float value) {
    if (GameParam* currency = Currency(type)) currency->Change(value);
}

// An amount equal to the balance is enough. An unknown currency is never enough, even for a need
// of 0.
bool GameSystem::IsEnoughCurrency(GameParamType type, float needed) const {
    const GameParam* currency = Currency(type);
    return currency && needed <= currency->Value();
}

// Does not compare the value with the balance; IsEnoughCurrency is the separate check for that.
// The place is ignored.
void GameSystem::SpendCurrency(GameParamType type, float value, SpendCurrencyPlace) {
    if (GameParam* currency = Currency(type)) currency->Change(-value);
}

DateTime GameSystem::ClockNow() const { return _connection ? _connection->ServerTime() : MIN_DATE_TIME; }

// Seconds until the restart time; negative once the clock has passed it.
float GameSystem::ToNextDayTime() const {
    return duration_cast<duration<float>>(_dailyRestartTime - ClockNow()).count();
}

void GameSystem::Tick(float) { CheckLocalTimers(); }

void GameSystem::SetCurrentDay() {
    // Only the first call sets the time; later changes come from CheckLocalTimers.
    if (_dailyRestartTime != MIN_DATE_TIME) return;
    const DateTime now = ClockNow();
    // Loading at 05:00 on 1 February stores day 32 and sets the restart to 04:00 on 2 February.
    // Storing the day also keeps a load between 04:00 and 05:00 from being counted again by the
    // next Tick. Before 04:00 the day stays open, so that morning's 04:00 still counts.
    if (HourOf(now) >= DAILY_HOURS && DayOfYear(now) != _lastVisitedDayOfYear) _lastVisitedDayOfYear = DayOfYear(now);
    _dailyRestartTime = NextRestart(now);
}

void GameSystem::CheckLocalTimers() {
    const DateTime now = ClockNow();
    // True on the first tick within the hour from 04:00 to 05:00 of a day not yet counted. Storing
    // the day afterwards keeps the remaining ticks of that hour from repeating the update.
    if (DayOfYear(now) != _lastVisitedDayOfYear && HourOf(now) == DAILY_HOURS) {
        UpdateCurrentDay(now);
        _lastVisitedDayOfYear = DayOfYear(now);
    }
}

void GameSystem::UpdateCurrentDay(DateTime now) { _dailyRestartTime = NextRestart(now); }

}  // namespace fl
