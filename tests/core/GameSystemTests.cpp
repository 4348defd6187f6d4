/*
 * Exercises GameSystem's saved parameters, currency, level, pause state and daily restart time.
 * The fixture binds real systems, loads a small balance table and calls Init, after which the
 * tests change parameters through the factory and read the results through GameSystem. Raising
 * OnLoadedGame by hand stands in for a finished load. The daily restart test builds its own
 * container for each case and sets the server time on the connection.
 */
#include <gtest/gtest.h>

#include "balance/GameBalanceConfigs.h"
#include "content/ProjectSettings.h"
#include "core/GameFlags.h"
#include "core/GameSystem.h"
#include "core/LevelSystem.h"
#include "core/LoadingSystem.h"
#include "params/GameParam.h"
#include "params/GameParamFactory.h"
#include "platform/container/Container.h"
#include "platform/container/MemoryPool.h"
#include "services/connectivity/ConnectionSystem.h"
#include "support/EngineFixture.h"

namespace fl::test {
namespace {

using namespace std::chrono;

class GameSystemTest : public EngineFixture {
protected:
    GameSystemTest() {
        // The balance has to be in place before Init runs, because the Soft parameter starts from
        // StartSoft, here 250.
        balances.LoadFromJson(Json{{"StartSoft", 250}, {"MaxLevels", 12}}, "test");
        balances.SetDefaultBalance();
        GameObject& holder = scene().CreateObject("Connection");
        connection = &holder.AddComponent<ConnectionSystem>();
        container.BindInstance(settings);
        container.BindInstance(flags);
        container.BindInstance(balances);
        container.BindInstance(*connection);
        BindMemoryPool<GameParam>(container, 100);
        container.Bind<GameParamFactory>();
        container.Bind<LevelSystem>();
        container.Bind<LoadingSystem>();
        container.Bind<GameSystem>();
        container.FinishInstall();
        game = &container.Resolve<GameSystem>();
        game->Init();
    }

    // The factory's result is dereferenced unchecked, so pass only a type that GameSystem has a
    // parameter for.
    GameParam& Param(GameParamType type) { return *container.Resolve<GameParamFactory>().GetParam<GameSystem>(type); }

    ProjectSettings settings;
    GameFlags flags;
    GameBalanceConfigs balances;
    ConnectionSystem* connection = nullptr;
    // Members are destroyed in reverse order, so the container goes before the settings, flags and
    // balances bound into it.
    Container container;
    GameSystem* game = nullptr;
};

TEST_F(GameSystemTest, InitCreatesTheSavedParametersInOrder) {
    const auto saved = container.Resolve<GameParamFactory>().GetSavedParams<GameSystem>();
    ASSERT_EQ(saved.size(), 5u);
    EXPECT_EQ(saved[0]->Type(), GameParamType::DailyQuestsRewardReceived);
    EXPECT_EQ(saved[1]->Type(), GameParamType::Level);
    EXPECT_EQ(saved[2]->Type(), GameParamType::Soft);
    EXPECT_FLOAT_EQ(saved[2]->Value(), 250.f);
    EXPECT_EQ(saved[3]->Type(), GameParamType::Hard);
    // The skills window's capacity upgrade lands here.
    EXPECT_EQ(saved[4]->Type(), GameParamType::CapacityLevel);
    EXPECT_EQ(game->Level(), 1);
}

TEST_F(GameSystemTest, CurrencyOperations) {
    int softEvents = 0;
    Param(GameParamType::Soft).UpdatedEvent.Add({this, [&] { ++softEvents; }});
    Param(GameParamType::Soft).SetValue(100.f);
    EXPECT_TRUE(game->IsEnoughCurrency(GameParamType::Soft, 100.f));
    EXPECT_FALSE(game->IsEnoughCurrency(GameParamType::Soft, 100.5f));
    // A balance of zero would cover an amount of 0, so the false shows that Res1, which is not
    // among the saved parameters, is refused outright.
    EXPECT_FALSE(game->IsEnoughCurrency(GameParamType::Res1, 0.f));
    game->AddCurrency(GameParamType::Res1, 5.f);
    // Still 0 although SetValue ran after the subscription: setting the value directly does not
    // raise UpdatedEvent, while the spend and add below raise it once each.
    EXPECT_EQ(softEvents, 0);
    game->SpendCurrency(GameParamType::Soft, 130.f);  // the check is the caller's
    // 100 - 130 = -30: the balance is not clamped at zero, so callers must ask IsEnoughCurrency
    // first.
    EXPECT_FLOAT_EQ(Param(GameParamType::Soft).Value(), -30.f);
    game->AddCurrency(GameParamType::Soft, 10000000.f);
    EXPECT_EQ(softEvents, 2);
    game->AddCurrency(GameParamType::Hard, 3.f);
    EXPECT_FLOAT_EQ(Param(GameParamType::Hard).Value(), 3.f);
}

TEST_F(GameSystemTest, LevelIsTheSavedLevelTruncatedAndIncreasesByOne) {
    Param(GameParamType::Level).SetValue(3.7f);
    // 3.7 reads as level 3; rounding to nearest would give 4.
    EXPECT_EQ(game->Level(), 3);
    game->IncLevel();
    EXPECT_EQ(game->Level(), 4);
}

TEST_F(GameSystemTest, PausedUntilTheGameHasLoaded) {
    EXPECT_TRUE(game->GamePaused());
    container.Resolve<LoadingSystem>().OnLoadedGame.Invoke();
    EXPECT_FALSE(game->GamePaused());
    EXPECT_EQ(game->State(), GameSystem::GameState::Play);
}

TEST(GameSystemDailyRestart, IsFourOClockOnTheNextDay) {
    const auto at = [](int day, int hour, int minute) {
        return DateTime{local_days{year{2027} / March / day} + hours{hour} + minutes{minute}};
    };
    // Each pair is the server time and the expected restart. At 02:30 the same day's four o'clock
    // is still ahead, yet the restart falls on the next day, 25.5 hours away; from 05:00 it is 23
    // hours, and from exactly 04:00 a full 24.
    const std::pair<DateTime, DateTime> cases[] = {
        {at(10, 2, 30), at(11, 4, 0)},
        {at(10, 5, 0), at(11, 4, 0)},
        {at(10, 4, 0), at(11, 4, 0)},
    };
    for (const auto& [now, restart] : cases) {
        Runtime runtime;
        GameObject& holder = runtime.ActiveScene().CreateObject("Connection");
        auto& connection = holder.AddComponent<ConnectionSystem>();
        // The server time is set before OnLoadedGame is raised, so the load already sees this
        // case's clock.
        connection.SetServerTime(now);
        Container container;
        container.BindInstance(connection);
        container.Bind<LevelSystem>();
        container.Bind<LoadingSystem>();
        container.Bind<GameSystem>();
        GameSystem& game = container.Resolve<GameSystem>();
        container.Resolve<LoadingSystem>().OnLoadedGame.Invoke();
        EXPECT_EQ(game.DailyRestartTime(), restart);
        EXPECT_FLOAT_EQ(game.ToNextDayTime(), duration<float>(restart - now).count());
    }
}

}  // namespace
}  // namespace fl::test
