#include <gtest/gtest.h>

#include "content/ProjectSettings.h"
#include "core/GameFlags.h"
#include "core/GameSystem.h"
#include "core/LevelSystem.h"
#include "game/GameBootstrap.h"
#include "params/GameParam.h"
#include "params/GameParamFactory.h"
#include "platform/device/RecordingUrlOpener.h"
#include "platform/io/MemoryPreferenceStore.h"
#include "save/Snapshot.h"
#include "support/EngineFixture.h"
#include "ui/windows/WindowsSystem.h"
#include "ui/windows/game/GameWindow.h"

namespace fl::test {
namespace {

// The assembled game on the shipped content, one fixed frame at a time.
class GameStartTest : public EngineFixture {
protected:
    void StartGame() {
        settings = ProjectSettings::LoadFromContent();
        ASSERT_NE(settings, nullptr);
        game = std::make_unique<GameBootstrap>(runtime, store, &urls);
        ASSERT_TRUE(game->LoadContent());
        ASSERT_TRUE(game->Start(*settings));
    }
    Container& container() { return game->GetContainer(); }
    float Param(GameParamType type) {
        return container().Resolve<GameParamFactory>().GetParam<GameSystem>(type)->Value();
    }
    std::optional<Snapshot> Stored() {
        std::string error;
        auto text = store.GetString("snapshot");
        return text ? Snapshot::FromJson(*text, error) : std::nullopt;
    }

    MemoryPreferenceStore store;
    RecordingUrlOpener urls;
    std::unique_ptr<ProjectSettings> settings;
    std::unique_ptr<GameBootstrap> game;
};

TEST_F(GameStartTest, ANewPlayerStartsOnLevelOneAndTheFirstAutosaveFollowsThreeSecondsLater) {
    StartGame();
    auto& gameSystem = container().Resolve<GameSystem>();
    EXPECT_FALSE(gameSystem.GamePaused());
    ASSERT_NE(container().Resolve<LevelSystem>().CurrentLevel(), nullptr);
    EXPECT_EQ(container().Resolve<LevelSystem>().CurrentLevel()->Id(), 1);
    EXPECT_TRUE(container().Resolve<WindowsSystem>().GetWindow<GameWindow>()->IsOpened() ||
                !container().Resolve<WindowsSystem>().GetWindow<GameWindow>()->IsClosed());
    EXPECT_FALSE(store.HasKey("snapshot"));

    backend.RunSeconds(2.8f);
    EXPECT_FALSE(store.HasKey("snapshot"));
    backend.RunSeconds(0.4f);  // about three seconds of play
    const auto saved = Stored();
    ASSERT_TRUE(saved.has_value());
    const auto& params = saved->GameData.Params;
    ASSERT_EQ(params.size(), 5u);
    EXPECT_EQ(params[0].Type, GameParamType::DailyQuestsRewardReceived);
    EXPECT_EQ(params[1].Type, GameParamType::Level);
    EXPECT_EQ(params[2].Type, GameParamType::Soft);
    EXPECT_EQ(params[3].Type, GameParamType::Hard);
    EXPECT_EQ(params[4].Type, GameParamType::CapacityLevel);
    EXPECT_FLOAT_EQ(params[2].Value, 100.f);  // the shipped start soft currency
}

TEST_F(GameStartTest, AReturningPlayerGetsTheirCurrencyBack) {
    Snapshot snapshot;
    snapshot.GameData.Params = {{GameParamType::Level, 1.f}, {GameParamType::Soft, 1200.f}};
    snapshot.FlagData.Flags = {GameFlag::TutorialFinished};
    store.SetString("snapshot", snapshot.ToJson());
    StartGame();
    EXPECT_FLOAT_EQ(Param(GameParamType::Soft), 1200.f);
    EXPECT_TRUE(container().Resolve<GameFlags>().Has(GameFlag::TutorialFinished));
}

TEST_F(GameStartTest, ASaveFromBeforeTheTutorialEndedIsThrownAway) {
    Snapshot snapshot;
    snapshot.GameData.Params = {{GameParamType::Level, 4.f}, {GameParamType::Soft, 900.f}};
    store.SetString("snapshot", snapshot.ToJson());
    StartGame();
    EXPECT_FLOAT_EQ(Param(GameParamType::Soft), 100.f);
    EXPECT_EQ(container().Resolve<GameSystem>().Level(), 1);
    // The store was rewritten from the live state at once.
    ASSERT_TRUE(Stored().has_value());
    EXPECT_FLOAT_EQ(Stored()->GameData.Params.at(2).Value, 100.f);
}

TEST_F(GameStartTest, ACorruptedSaveIsReportedErasedAndTheGameStartsAsNew) {
    store.SetString("snapshot", "{not json");
    store.SetString("IsAppRated", "1");
    StartGame();
    EXPECT_TRUE(log.Contains("(0004) Error. Load preview save."));
    EXPECT_FALSE(store.HasKey("IsAppRated"));  // the whole store goes
    EXPECT_FLOAT_EQ(Param(GameParamType::Soft), 100.f);
    EXPECT_FALSE(container().Resolve<GameSystem>().GamePaused());
}

}  // namespace
}  // namespace fl::test
