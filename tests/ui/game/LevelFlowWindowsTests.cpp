/*
 * Plays through the windows around a level: the HUD, the end-of-level and victory windows, the
 * start screen and the loading screen. Tests load a level, open a window, tap its buttons through
 * the fixture and then compare labels, parameters, the current level and the order of window
 * events. Several also count listeners on a parameter or event, because a window must drop its
 * subscriptions when it closes and must not add a second one when it is opened or injected again.
 * One plain test covers the conversion of numbers to whole-number text.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ui/game/GameWindowsFixture.h"
#include "ui/windows/game/GameTexts.h"

namespace fl::test {
namespace {

class LevelFlowWindowsTest : public GameWindowsFixture {
protected:
    // Done in SetUp because a fatal failure there keeps the test body from running on a half-built
    // scene.
    void SetUp() override { Start(); }
    LevelView* Level() const { return levels->CurrentLevel(); }
};

TEST_F(LevelFlowWindowsTest, ALevelLoadCaptionsTheHudAndBindsTheCountersWhileOpen) {
    // No frame is run before the checks: the load opens the HUD at once, without a transition to
    // wait for.
    levels->LoadNextLevel();
    auto& hud = Window<GameWindow>();
    EXPECT_TRUE(hud.IsOpened());
    EXPECT_EQ(events, std::vector<std::string>{"opened:GameWindow"});
    EXPECT_EQ(Text("GameWindow/Window/LevelText"), "Level 1");
    EXPECT_EQ(Text("GameWindow/Window/SoftCounter/Text"), "100");
    EXPECT_EQ(Text("GameWindow/Window/HardCounter/Text"), "0");

    game->AddCurrency(GameParamType::Soft, 1134.9f);  // 1234.9 shows its whole part
    game->AddCurrency(GameParamType::Hard, 2.5f);
    EXPECT_EQ(Text("GameWindow/Window/SoftCounter/Text"), "1234");
    EXPECT_EQ(Text("GameWindow/Window/HardCounter/Text"), "2.5");

    windows->CloseWindow<GameWindow>();
    EXPECT_TRUE(hud.IsClosed());
    game->AddCurrency(GameParamType::Soft, 1.f);
    // The balance is now 1235.9 but the label keeps its old text, since the closed HUD no longer
    // listens. The next open has to read the value afresh.
    EXPECT_EQ(Text("GameWindow/Window/SoftCounter/Text"), "1234");
    EXPECT_EQ(Param(GameParamType::Soft).UpdatedEvent.Count(), 0u);

    // Opened again (also twice in a row) it refreshes and listens once.
    windows->OpenWindow<GameWindow>();
    hud.Open({});
    EXPECT_EQ(Text("GameWindow/Window/SoftCounter/Text"), "1235");
    // Two opens in a row leave one listener; a second would refresh the label twice and one could
    // remain after the close.
    EXPECT_EQ(Param(GameParamType::Soft).UpdatedEvent.Count(), 1u);
}

TEST(WholeNumberTextTest, TruncatesTowardZeroAtAnyMagnitude) {
    // 3e9 does not fit a 32-bit integer and 1e20 does not fit a 64-bit one. The long digits are
    // the exact value of the float nearest to 1e20. -0.5 gives "0" without a sign, and NaN is
    // shown as zero.
    const std::vector<std::pair<float, std::string>> cases = {
        {1234.9f, "1234"},   {-3.7f, "-3"},        {-0.5f, "0"},
        {0.f, "0"},          {3e9f, "3000000000"}, {1e20f, "100000002004087734272"},
        {std::nanf(""), "0"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(WholeNumberText(value), text) << value;
}

TEST_F(LevelFlowWindowsTest, ContinueRaisesTheLevelAndRestartReplaysIt) {
    levels->LoadNextLevel();
    LevelView* first = Level();
    ASSERT_NE(first, nullptr);
    auto& endLevel = Window<EndLevelWindow>();
    auto& hud = Window<GameWindow>();

    // Shown over the HUD, which stays open under it.
    OpenSettled(windows->OpenWindow<EndLevelWindow>());
    EXPECT_TRUE(hud.IsOpened());
    // Drops the events from the set-up, so the list below holds what the tap caused.
    events.clear();

    Tap("EndLevelWindow/Window/ContinueButton");
    Settle();
    EXPECT_EQ(Param(GameParamType::Level).Value(), 2.f);
    ASSERT_NE(Level(), nullptr);
    EXPECT_EQ(Level()->Id(), 2);
    EXPECT_EQ(Text("GameWindow/Window/LevelText"), "Level 2");
    EXPECT_TRUE(hud.IsOpened());
    EXPECT_TRUE(endLevel.IsClosed());
    EXPECT_TRUE(windows->WindowsStack().empty());
    // The HUD closes with the old level; opening it again closes the end-of-level window.
    EXPECT_EQ(events, (std::vector<std::string>{"closed:GameWindow", "closed:EndLevelWindow",
                                                "opened:GameWindow", "closed:EndLevelWindow"}));

    // Kept to compare addresses after the restart; the object behind it is destroyed by then and
    // must not be read.
    LevelView* second = Level();
    OpenSettled(windows->OpenWindow<EndLevelWindow>());
    Tap("EndLevelWindow/Window/RestartButton");
    Settle();
    // Continue raised the level from 1 to 2; restart leaves it there and loads the same id again.
    EXPECT_EQ(Param(GameParamType::Level).Value(), 2.f);
    ASSERT_NE(Level(), nullptr);
    EXPECT_EQ(Level()->Id(), 2);
    EXPECT_NE(Level(), second);  // a fresh copy of the template, the played one destroyed
    EXPECT_TRUE(hud.IsOpened());
    EXPECT_TRUE(endLevel.IsClosed());
}

TEST_F(LevelFlowWindowsTest, VictoryPaysItsRewardThenLoadsTheNextLevel) {
    levels->LoadNextLevel();
    auto& victory = Window<VictoryWindow>();

    // The number in the event arguments is the reward. It is paid when the button is tapped: 100 +
    // 250 = 350.
    OpenSettled(windows->OpenWindow<VictoryWindow>({250}));
    EXPECT_EQ(Text("VictoryWindow/Window/RewardText"), "+250");
    Tap("VictoryWindow/Window/PlayButton");
    Settle();
    EXPECT_EQ(Param(GameParamType::Soft).Value(), START_SOFT + 250.f);
    EXPECT_EQ(Param(GameParamType::Level).Value(), 2.f);
    EXPECT_EQ(levels->CurrentLevel()->Id(), 2);
    EXPECT_TRUE(victory.IsClosed());
    EXPECT_TRUE(Window<GameWindow>().IsOpened());

    // Without a reward it shows +0 and pays nothing; a non-number counts as no reward.
    for (const EventArgs& args : {EventArgs{}, EventArgs{std::string("lots")}}) {
        // Read again in each pass, so the comparison covers that pass alone.
        const float soft = Param(GameParamType::Soft).Value();
        OpenSettled(windows->OpenWindow<VictoryWindow>(args));
        EXPECT_EQ(Text("VictoryWindow/Window/RewardText"), "+0");
        Tap("VictoryWindow/Window/PlayButton");
        Settle();
        EXPECT_EQ(Param(GameParamType::Soft).Value(), soft);
    }
    // Three victories raise the level from 1 to 4. That is past the last of the three levels, and
    // the level with id 3 is played.
    EXPECT_EQ(Param(GameParamType::Level).Value(), 4.f);
    EXPECT_EQ(levels->CurrentLevel()->Id(), 3);  // the balance has three levels
}

TEST_F(LevelFlowWindowsTest, TheStartScreenShowsTheSavedStateAndPlaysAfterClosing) {
    levels->LoadNextLevel();
    game->AddCurrency(GameParamType::Soft, 1134.9f);
    auto& start = Window<MainWindow>();
    OpenSettled(windows->OpenWindow<MainWindow>());
    // The start screen shortens 1234.9 to "1.23K", where the HUD shows "1234".
    EXPECT_EQ(Text("MainWindow/Window/SoftText"), "1.23K");
    EXPECT_EQ(Text("MainWindow/Window/HardText"), "0");
    EXPECT_EQ(Text("MainWindow/Window/LevelText"), "LEVEL 1");
    // While the window is open, a level change reaches its caption at once.
    game->IncLevel();
    EXPECT_EQ(Text("MainWindow/Window/LevelText"), "LEVEL 2");

    std::vector<std::string> order;
    // Records whether the window had finished closing at the moment play was raised, which cannot
    // be seen after Settle.
    levels->OnPlayLevel.Add(this,
                            [&] { order.push_back(start.IsClosed() ? "play:closed" : "play:closing"); });
    Tap("MainWindow/Window/PlayButton");
    Settle();
    EXPECT_EQ(order, std::vector<std::string>{"play:closing"});  // the close has begun, not ended
    EXPECT_TRUE(start.IsClosed());
    EXPECT_TRUE(windows->WindowsStack().empty());
    // The level is now 3 and the closed window still says 2: it stopped listening, as the count of
    // zero confirms.
    game->IncLevel();
    EXPECT_EQ(Text("MainWindow/Window/LevelText"), "LEVEL 2");
    EXPECT_EQ(Param(GameParamType::Level).UpdatedEvent.Count(), 0u);
}

TEST_F(LevelFlowWindowsTest, TheLoadingScreenFollowsThePipelinesProgress) {
    Image& bar = *Find("LoadingWindow/Window/Bar/Fill").GetComponent<Image>();
    const std::vector<std::pair<float, std::string>> cases = {
        {1.f / 6.f, "16.666668%"}, {0.25f, "25%"}, {0.5f, "50%"}, {1.f, "100%"}};
    for (const auto& [value, text] : cases) {
        // The progress event is raised directly, so no loading step has to run. The text shows the
        // fraction times 100, with float digits as they come, while the bar takes the fraction
        // itself.
        loading->OnUpdateProgress.Invoke(value);
        EXPECT_EQ(Text("LoadingWindow/Window/ProgressText"), text);
        EXPECT_FLOAT_EQ(bar.FillAmount(), value);
    }
    // Injected again, it still listens once.
    Window<LoadingWindow>().Inject(container);
    // The window was already injected when the scene was built, so a second subscription would
    // make this 2.
    EXPECT_EQ(loading->OnUpdateProgress.Count(), 1u);
}

}  // namespace
}  // namespace fl::test
