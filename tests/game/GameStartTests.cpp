/*
 * Boots the assembled game over an in-memory preference store and checks what a start leaves
 * behind: the level, the currency, the flags, the bound HTTP client and the stored snapshot.
 * StartGame loads the settings and the content and starts the game; the tests then advance it
 * through backend frames and read the outcome from the game's container or from the store. The
 * store is the player's save, so a test that wants a returning player fills it before the start.
 */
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
#include "platform/net/CurlHttpClient.h"
#include "platform/net/PlatformHttpClient.h"
#include "platform/net/RecordingHttpClient.h"
#include "save/Snapshot.h"
#include "services/connectivity/ConnectionSystem.h"
#include "support/EngineFixture.h"
#include "ui/windows/WindowsSystem.h"
#include "ui/windows/game/GameWindow.h"

namespace fl::test {
namespace {

// The assembled game on the shipped content, one fixed frame at a time.
class GameStartTest : public EngineFixture {
protected:
    // Without a client SetHttpClient is not called, and the game falls back to its own. A failed
    // ASSERT returns from this helper alone: the calling test carries on.
    void StartGame(std::unique_ptr<IHttpClient> http = {}) {
        settings = ProjectSettings::LoadFromContent();
        ASSERT_NE(settings, nullptr);
        game = std::make_unique<GameBootstrap>(runtime, store, &urls);
        if (http) game->SetHttpClient(std::move(http));
        ASSERT_TRUE(game->LoadContent());
        ASSERT_TRUE(game->Start(*settings));
    }
    Container& container() { return game->GetContainer(); }
    float Param(GameParamType type) {
        return container().Resolve<GameParamFactory>().GetParam<GameSystem>(type)->Value();
    }
    // Empty both when the key is missing and when its text does not parse, so tests that mean
    // "nothing saved" ask HasKey instead.
    std::optional<Snapshot> Stored() {
        std::string error;
        auto text = store.GetString("snapshot");
        return text ? Snapshot::FromJson(*text, error) : std::nullopt;
    }

    // Members are destroyed in reverse order: the game goes first, while the settings, the opener
    // and the store it was handed still exist.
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
    // A window that is neither fully open nor closed passes too.
    EXPECT_TRUE(container().Resolve<WindowsSystem>().GetWindow<GameWindow>()->IsOpened() ||
                !container().Resolve<WindowsSystem>().GetWindow<GameWindow>()->IsClosed());
    EXPECT_FALSE(store.HasKey("snapshot"));

    // 2.8 s must be too early and 3.2 s late enough, which leaves room for frame steps around the
    // three seconds.
    backend.RunSeconds(2.8f);
    EXPECT_FALSE(store.HasKey("snapshot"));
    backend.RunSeconds(0.4f);  // about three seconds of play
    const auto saved = Stored();
    ASSERT_TRUE(saved.has_value());
    const auto& params = saved->GameData.Params;
    // Fatal, because the lines below index into the list. They also pin its order: Soft sits at
    // index 2.
    ASSERT_EQ(params.size(), 5u);
    EXPECT_EQ(params[0].Type, GameParamType::DailyQuestsRewardReceived);
    EXPECT_EQ(params[1].Type, GameParamType::Level);
    EXPECT_EQ(params[2].Type, GameParamType::Soft);
    EXPECT_EQ(params[3].Type, GameParamType::Hard);
    EXPECT_EQ(params[4].Type, GameParamType::CapacityLevel);
    EXPECT_FLOAT_EQ(params[2].Value, 100.f);  // the shipped start soft currency
}

// The game can reach its host through the platform's real client its front end gives, and the
// engine collects its answers. Binding it loads nothing: libcurl comes with the first request.
TEST_F(GameStartTest, TheRealHttpClientIsBoundWithoutLoadingTheHttpLibrary) {
    // Whether the library is loaded holds for the whole process, so an earlier test may have
    // loaded it; the last check then proves nothing and is skipped.
    const bool loadedBefore = CurlHttpClient::IsLibraryLoaded();
    StartGame(MakePlatformHttpClient());
    auto* http = container().TryResolve<IHttpClient>();
    EXPECT_NE(dynamic_cast<CurlHttpClient*>(http), nullptr);
    EXPECT_EQ(runtime.HttpClient(), http);
    EXPECT_EQ(container().Resolve<ConnectionSystem>().PendingChecks(), 0);
    if (!loadedBefore) {
        EXPECT_FALSE(CurlHttpClient::IsLibraryLoaded());
    }
}

// Given no client, the game runs offline: its connection check fails unanswered.
TEST_F(GameStartTest, WithoutAnHttpClientTheGameIsOffline) {
    StartGame();
    auto* http = container().TryResolve<IHttpClient>();
    // Ruled out first: a dynamic_cast of null gives null, so the next check would pass with no
    // client bound at all.
    ASSERT_NE(http, nullptr);
    EXPECT_EQ(dynamic_cast<CurlHttpClient*>(http), nullptr);
    std::vector<bool> reports;
    auto& connection = container().Resolve<ConnectionSystem>();
    connection.Connected.Add(this, [&](bool ok) { reports.push_back(ok); });
    connection.RunCheckConnection(true);
    backend.RunFrame();
    backend.RunFrame();
    // Comparing the whole list also checks the count: a second report would fail as much as a
    // missing one.
    EXPECT_EQ(reports, (std::vector<bool>{false}));
}

// The client is passed by plain pointer and stays the test's own, so the start is spelled out here
// instead of going through StartGame, which takes ownership.
TEST_F(GameStartTest, AGivenHttpClientIsBoundInstead) {
    RecordingHttpClient offline;
    game = std::make_unique<GameBootstrap>(runtime, store, &urls);
    game->SetHttpClient(&offline);
    settings = ProjectSettings::LoadFromContent();
    ASSERT_TRUE(game->LoadContent());
    ASSERT_TRUE(game->Start(*settings));
    EXPECT_EQ(container().TryResolve<IHttpClient>(), &offline);
    std::vector<bool> reports;
    auto& connection = container().Resolve<ConnectionSystem>();
    connection.Connected.Add(this, [&](bool ok) { reports.push_back(ok); });
    connection.RunCheckConnection(true);
    backend.RunFrame();
    EXPECT_EQ(offline.RequestedUrls(), (std::vector<std::string>{settings->Host}));
    EXPECT_EQ(reports, (std::vector<bool>{false}));  // offline: no answer
    // The game is a fixture member and would outlive the local client it points to, so it ends
    // here; the runtime must then have let go of the client as well.
    game.reset();
    EXPECT_EQ(runtime.HttpClient(), nullptr);
}

// Every desktop and browser player has a keyboard: the developer keys need a setting.
TEST_F(GameStartTest, TheCheatKeysWorkOnlyWhenTheSettingsEnableThem) {
    // Soft currency expected after one press of S: the starting 100, or 100 + 10000000 = 10000100
    // where a setting enables the key. A float holds that sum exactly, being below 2^24. The last
    // two rounds expect the same sum, so nothing gained in one may reach the next through the
    // shared store.
    struct Case {
        const char* name;
        bool cheats;
        bool devBuild;
        float soft;
    };
    for (const Case& c : {Case{"shipped", false, false, 100.f}, Case{"Cheats", true, false, 10000100.f},
                          Case{"DevBuild", false, true, 10000100.f}}) {
        SCOPED_TRACE(c.name);
        // Ends the previous round's game before its settings are replaced, and before a new one is
        // built on the same runtime; assigning alone would construct the new game while the old
        // one still lived.
        game.reset();
        settings = ProjectSettings::LoadFromContent();
        ASSERT_FALSE(settings->Cheats);  // as shipped
        settings->Cheats = c.cheats;
        settings->DevBuild = c.devBuild;
        game = std::make_unique<GameBootstrap>(runtime, store, &urls);
        ASSERT_TRUE(game->LoadContent());
        ASSERT_TRUE(game->Start(*settings));
        backend.Next([](Input& input) { input.QueueKeyDown(KeyCode::S); });
        backend.RunFrame();
        EXPECT_FLOAT_EQ(Param(GameParamType::Soft), c.soft);
    }
}

TEST_F(GameStartTest, AReturningPlayerGetsTheirCurrencyBack) {
    Snapshot snapshot;
    snapshot.GameData.Params = {{GameParamType::Level, 1.f}, {GameParamType::Soft, 1200.f}};
    // This flag is what keeps the save: the next test stores one without it and loses its
    // progress.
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
    // No frame has run since the start, so this snapshot cannot come from the timed autosave. The
    // 900 is gone from the store as well as from the live game.
    EXPECT_FLOAT_EQ(Stored()->GameData.Params.at(2).Value, 100.f);
}

TEST_F(GameStartTest, ACorruptedSaveIsReportedErasedAndTheGameStartsAsNew) {
    // Present but unreadable, which takes another path than a missing key: the failure is logged
    // and the store cleared before the new game begins.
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
