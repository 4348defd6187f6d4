/*
 * Runs the started game through scripted input and direct calls to check the tutorial of level 1,
 * its tip, pointer, arrows and blocked tiles, and the flag saved when it ends. The tests take live
 * objects from the container and compare them before and after an event. Two of them tear the game
 * down and start it again on the same store, so what they read afterwards has been through a save.
 * The purchase in the skills window is checked here too, and the last test reads the shipped texts
 * without starting a game.
 */
#include <gtest/gtest.h>

#include "content/Localization.h"
#include "content/PrettyPrint.h"
#include "core/GameFlags.h"
#include "core/GameSystem.h"
#include "core/SceneData.h"
#include "integration/ShippedGame.h"
#include "params/GameParam.h"
#include "params/GameParamFactory.h"
#include "platform/io/LogCapture.h"
#include "puzzle/board/CollisionListener.h"
#include "tutorial/CustomTutorialTarget.h"
#include "tutorial/TutorialArrow.h"
#include "tutorial/TutorialFactory.h"
#include "tutorial/TutorialSystem.h"
#include "tutorial/TutorialWindow.h"
#include "ui/widgets/MessageUI.h"
#include "ui/widgets/UIFactory.h"
#include "ui/windows/BaseButton.h"
#include "ui/windows/WindowsSystem.h"
#include "ui/windows/game/EndLevelWindow.h"
#include "ui/windows/game/SkillsWindow.h"

namespace fl::test {
namespace {

// Each helper looks its object up again on every call and keeps nothing, so a test can go on using
// them after it has torn the game down and started another. They need a started game.
class TutorialTest : public ShippedGame {
protected:
    TutorialSystem& tutorial() { return container().Resolve<TutorialSystem>(); }
    // The cast's pointer is dereferenced directly, so the windows system must already hold a
    // TutorialWindow. The window need not be showing: the tests call this to check that it is
    // hidden.
    TutorialWindow& tip() {
        return *dynamic_cast<TutorialWindow*>(
            container().Resolve<WindowsSystem>().GetWindow<TutorialWindow>());
    }
    TutorialArrow& pointer() { return *container().Resolve<SceneData>().Arrow(); }
    size_t ArrowsOut() { return container().Resolve<TutorialFactory>().Arrows().size(); }
    // Looks only at the level that is current now. Right after a reload the old level can still
    // exist until the end of the frame, and its tiles are not counted. A level must be loaded.
    int BlockedTiles() {
        int blocked = 0;
        LevelView* level = container().Resolve<LevelSystem>().CurrentLevel();
        for (const CollisionListener* tile :
             level->GetGameObject()->GetComponentsInChildren<CollisionListener>(true))
            blocked += tile->Block() ? 1 : 0;
        return blocked;
    }
    bool Finished() { return container().Resolve<GameFlags>().Has(GameFlag::TutorialFinished); }
    // Reads the flag from the stored snapshot, where Finished() reads the running game. The two
    // differ until a save has happened, and having no snapshot counts as not finished.
    bool SavedFinished() {
        const auto snapshot = Stored();
        if (!snapshot)
            return false;
        for (GameFlag flag : snapshot->FlagData.Flags) {
            if (flag == GameFlag::TutorialFinished)
                return true;
        }
        return false;
    }
    // Returns a reference, so tests can set a value through it as well as read it.
    GameParam& Param(GameParamType type) {
        return *container().Resolve<GameParamFactory>().GetParam<GameSystem>(type);
    }
    // Every handler the tutorial and the level life add, counted where they pile up.
    std::vector<size_t> HandlerCounts() {
        auto& windows = container().Resolve<WindowsSystem>();
        auto& levels = container().Resolve<LevelSystem>();
        // The order is fixed because whole vectors are compared: the index at which two of them
        // differ tells which event gained or lost a handler.
        return {BaseButton::AnyButtonClickedEvent.Count(),
                windows.WindowOpenedEvent.Count(),
                windows.WindowClosedEvent.Count(),
                levels.OnLoadedLevel.Count(),
                levels.OnPlayLevel.Count(),
                levels.OnDestroyLevel.Count()};
    }
};

// The shipped balance with other tutorial rows for level 1, put in before start-up.
Json BalanceWithTutorialRows(const Json& rows) {
    auto document = ReadJsonFile(ContentFolder::PathOf(GameBalanceConfigs::RESOURCE_PATH));
    // An ASSERT cannot be used in a function that returns a value, so a missing file is recorded
    // as a failure and the rows go into an empty object instead.
    EXPECT_TRUE(document.has_value());
    Json balance = document ? *document : Json::object();
    // Replaces the whole table, so no shipped row can mix with the rows under test.
    balance["Tutorial"] = rows;
    return balance;
}

TEST_F(TutorialTest, LevelOneIsTaughtToTheEndThroughTheRealInputAndTheSaveKeepsItsProgress) {
    StartGame();
    ASSERT_EQ(CurrentLevelId(), 1);
    EXPECT_TRUE(tutorial().IsPlaying());
    EXPECT_EQ(tutorial().CurrentStepIndex(), 0);  // waits for the train to come aboard
    EXPECT_FALSE(tip().Showing());

    // The number at the end is the limit of the wait. If the step has not started by then, the
    // script ends with another exit code and the test stops here.
    ASSERT_EQ(Play("until tutorial_step_started index=1 10\n", "aboard"), SimRunner::EXIT_DONE);
    EXPECT_TRUE(tip().Showing());
    EXPECT_EQ(tip().TipText(), PrettyPrint::ToLocalized("TUTORIAL_DRAW_PATH"));
    EXPECT_NE(tip().TipText(), "TUTORIAL_DRAW_PATH");  // the token has a text
    EXPECT_TRUE(pointer().Running());
    // The pointer's four positions and the four blocked tiles equal in number the cells 0,0 to 3,0
    // that the drag below passes through.
    EXPECT_EQ(pointer().Positions().size(), 4u);
    EXPECT_EQ(ArrowsOut(), 1u);
    EXPECT_EQ(BlockedTiles(), 4);
    EXPECT_FALSE(Finished());

    ASSERT_EQ(Play("drag 0,0 1,0 2,0 3,0\nuntil window_opened window=EndLevelWindow 10\n", "path"),
              SimRunner::EXIT_DONE);
    EXPECT_FALSE(tutorial().IsPlaying());
    EXPECT_TRUE(Finished());
    EXPECT_TRUE(SavedFinished());  // saved at once, not at the next autosave
    EXPECT_FALSE(tip().Showing());
    EXPECT_FALSE(pointer().GetGameObject()->ActiveSelf());
    EXPECT_EQ(ArrowsOut(), 0u);
    EXPECT_EQ(BlockedTiles(), 0);

    // Read after the level has ended, so it includes whatever finishing the level changed. The
    // same amount must still be there after the continue and the new start.
    const float soft = Param(GameParamType::Soft).Value();
    ASSERT_EQ(Play("click EndLevelWindow _continueButton\nuntil saved 5\n", "continue"),
              SimRunner::EXIT_DONE);
    EXPECT_EQ(CurrentLevelId(), 2);
    EXPECT_FALSE(tutorial().IsPlaying());

    // The next start on the same store.
    runner.reset();
    // The runner and the trace are dropped before the game, so neither outlives it. The store is
    // left alone and is what carries the progress over.
    gameTrace.reset();
    game.reset();
    StartGame();
    EXPECT_EQ(CurrentLevelId(), 2);
    EXPECT_FLOAT_EQ(Param(GameParamType::Soft).Value(), soft);
    EXPECT_FALSE(tutorial().IsPlaying());
}

TEST_F(TutorialTest, HandlersNeverPileUpAcrossLoadsRestartsAndContinues) {
    StartGame();
    // The baseline is taken while the tutorial is playing. Later counts, some taken after it has
    // finished, must equal it exactly, so a handler lost shows up as well as one added twice.
    const std::vector<size_t> first = HandlerCounts();
    auto& levels = container().Resolve<LevelSystem>();
    auto* end =
        dynamic_cast<EndLevelWindow*>(container().Resolve<WindowsSystem>().GetWindow<EndLevelWindow>());
    ASSERT_NE(end, nullptr);

    levels.RestartLevel();  // mid-tutorial, the level back at its start
    EXPECT_EQ(HandlerCounts(), first);
    levels.LoadNextLevel();  // mid-tutorial, the level loaded again
    EXPECT_EQ(HandlerCounts(), first);
    // Finishing the level also ends the tutorial and opens the way for the end window's own
    // restart, which is called directly here.
    ASSERT_EQ(PlaySolution(1), SimRunner::EXIT_DONE);
    end->Restart();
    EXPECT_EQ(HandlerCounts(), first);
    // The restart above left level 1 in play, so the three rounds go from 1 to 2, 2 to 3 and 3 to
    // 4, which the last line confirms. Comparing after every round shows at which level a count
    // first drifts.
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_EQ(PlaySolution(level), SimRunner::EXIT_DONE);
        end->Continue();
        EXPECT_EQ(HandlerCounts(), first);
    }
    EXPECT_EQ(CurrentLevelId(), 4);
}

TEST_F(TutorialTest, ReplayingLevelOneMidTutorialStartsTheTutorialFromItsTopOnce) {
    StartGame();
    ASSERT_EQ(Play("until tutorial_step_started index=1 10\n", "aboard"), SimRunner::EXIT_DONE);
    ASSERT_EQ(ArrowsOut(), 1u);

    // Level 1 has not been completed, so loading the next level brings level 1 back while step 1
    // still has its tip, pointer and arrow out. All of that has to be cleared before step 0 begins
    // again.
    container().Resolve<LevelSystem>().LoadNextLevel();
    EXPECT_TRUE(tutorial().IsPlaying());
    EXPECT_EQ(tutorial().CurrentStepIndex(), 0);
    EXPECT_EQ(tutorial().StepCount(), 2u);  // the rows once, not appended to the last run's
    EXPECT_FALSE(tip().Showing());
    EXPECT_FALSE(pointer().GetGameObject()->ActiveSelf());
    EXPECT_EQ(ArrowsOut(), 0u);
    frames.RunFrame();  // the old level goes at the end of the frame

    ASSERT_EQ(PlaySolution(1), SimRunner::EXIT_DONE);
    EXPECT_TRUE(Finished());
    EXPECT_EQ(BlockedTiles(), 0);
    // Not reaching the end is the passing result: the second wait must run out. A second
    // tutorial_finished within its limit would let the script complete, which would mean the
    // tutorial had ended twice.
    EXPECT_EQ(Play("until tutorial_finished\nuntil tutorial_finished 1\n", "once"),
              SimRunner::EXIT_NOT_REACHED);
}

TEST_F(TutorialTest, RowsPlayInTableOrderFromStepOneAndEachStepWaitsForItsOwnEvent) {
    // The step machine on the real level 1: three steps of the table's own order, a row of step
    // id 0 and a row without an action left out.
    const Json rows = Json::array({
        {{"Region", 1},
         {"StepId", 0},
         {"StepAction", "RemovePeople"},
         {"StepActionParam1", "SetPeoplePoint"}},
        {{"Region", 1},
         {"StepId", 3},
         {"StepAction", "StartTutorial"},
         {"StepActionParam1", "SetPeoplePoint"},
         {"StepActionParam2", "TUTORIAL_DRAW_PATH"}},
        {{"Region", 1}, {"StepId", 2}, {"StepAction", "WaitBoat2"}},
        {{"Region", 1}, {"StepId", 5}, {"StepAction", "None"}},
        {{"Region", 2}, {"StepId", 1}, {"StepAction", "WaitBoat"}},
        {{"Region", 1},
         {"StepId", 4},
         {"StepAction", "RemovePeople"},
         {"StepActionParam1", "SetPeoplePoint"},
         {"StepActionParam2", "second tip"}},
    });
    settings = ProjectSettings::LoadFromContent();
    game = std::make_unique<GameBootstrap>(runtime, store, &urls);
    ASSERT_TRUE(game->LoadContent());
    // The callback puts the rows in before the level starts reading them. An ASSERT inside it
    // leaves only the callback, so after a failure there Start still carries on.
    ASSERT_TRUE(game->Start(*settings, [&](Container& container) {
        ASSERT_TRUE(
            container.Resolve<GameBalanceConfigs>().LoadFromJson(BalanceWithTutorialRows(rows), "test"));
    }));
    ASSERT_TRUE(tutorial().IsPlaying());
    // Of the six rows, step ids 0 and 5 and the row of region 2 drop out. Ids 3, 2 and 4 remain
    // and become indexes 0, 1 and 2: the ids decide whether a row is used but do not sort it.
    ASSERT_EQ(tutorial().StepCount(), 3u);
    // StartTutorial: tiles blocked, the arrow placed above its target, the tip and the pointer.
    EXPECT_EQ(tutorial().CurrentStepIndex(), 0);
    EXPECT_EQ(BlockedTiles(), 4);
    // Must stop the test when it fails, because front() on an empty list is undefined.
    ASSERT_EQ(ArrowsOut(), 1u);
    const TargetArrowVariant& arrow = *container().Resolve<TutorialFactory>().Arrows().front();
    EXPECT_NEAR(arrow.GetTransform().LocalScale().x, 2.f, 1e-5f);
    EXPECT_NEAR(arrow.GetTransform().EulerAngles().y, 90.f, 1e-3f);
    EXPECT_TRUE(tip().Showing());
    EXPECT_TRUE(pointer().Running());

    tutorial().OnAction(GameEvents::BoatStopped, {});  // not this step's event
    EXPECT_EQ(tutorial().CurrentStepIndex(), 0);
    // Events are handed straight to the tutorial, so each transition is complete when the call
    // returns and no frame has to run before the checks.
    tutorial().OnAction(GameEvents::TaskCompleted, {});
    // WaitBoat2 puts the arrows, the tip and the pointer away and waits for the boat.
    EXPECT_EQ(tutorial().CurrentStepIndex(), 1);
    EXPECT_EQ(ArrowsOut(), 0u);
    EXPECT_FALSE(tip().Showing());
    EXPECT_FALSE(pointer().GetGameObject()->ActiveSelf());
    // Waiting for the boat does not release the tiles: those blocked by the first step stay
    // blocked until the whole tutorial ends.
    EXPECT_EQ(BlockedTiles(), 4);
    // The event that ended the step before must not end this one too.
    tutorial().OnAction(GameEvents::TaskCompleted, {});
    EXPECT_EQ(tutorial().CurrentStepIndex(), 1);
    tutorial().OnAction(GameEvents::BoatStopped, {});
    // RemovePeople: the second tip and the pointer again, until the next task is done.
    EXPECT_EQ(tutorial().CurrentStepIndex(), 2);
    // The row's text is no localization token, so it has to come through unchanged.
    EXPECT_EQ(tip().TipText(), "second tip");
    EXPECT_TRUE(pointer().Running());
    // The flag is still unset on the last step. It may be set only once that step's event has
    // arrived.
    EXPECT_FALSE(Finished());
    tutorial().OnAction(GameEvents::TaskCompleted, {});
    EXPECT_FALSE(tutorial().IsPlaying());
    // With no tutorial running, both the step index and the tutorial id read -1.
    EXPECT_EQ(tutorial().CurrentStepIndex(), -1);
    EXPECT_EQ(tutorial().CurrentTutorialId(), -1);
    EXPECT_EQ(BlockedTiles(), 0);
    EXPECT_TRUE(Finished());
    EXPECT_TRUE(SavedFinished());
}

TEST_F(TutorialTest, SkipTutorialMarksItDoneOnTheFirstPlayAndShowsNothing) {
    settings = ProjectSettings::LoadFromContent();
    // Has to be set before Start, which is given these settings. No script is played afterwards,
    // so the flag and its save must already be there when Start returns.
    settings->SkipTutorial = true;
    game = std::make_unique<GameBootstrap>(runtime, store, &urls);
    ASSERT_TRUE(game->LoadContent());
    ASSERT_TRUE(game->Start(*settings));
    EXPECT_FALSE(tutorial().IsPlaying());
    EXPECT_TRUE(Finished());
    EXPECT_TRUE(SavedFinished());
    EXPECT_FALSE(tip().Showing());
    EXPECT_EQ(BlockedTiles(), 0);
}

TEST_F(TutorialTest, TheSkillsWindowOpensFromTheHudAndSellsCapacityOnlyForItsFullPrice) {
    StartGame(4);  // PriceStep 50 at level 4: 200
    ASSERT_EQ(Play("click MainWindowButton _button\n", "skills"), SimRunner::EXIT_DONE);
    auto* window =
        dynamic_cast<SkillsWindow*>(container().Resolve<WindowsSystem>().GetWindow<SkillsWindow>());
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->IsClosed());
    ASSERT_EQ(window->Items().size(), 1u);
    SkillsWindowItem& item = *window->Items().front();
    EXPECT_FLOAT_EQ(item.Price(), 200.f);
    auto& messages = container().Resolve<UIFactory>();
    // Other messages may already be out, so the refused purchase is measured as exactly one more
    // than this count.
    const size_t shownBefore = messages.Messages().size();

    // One short of the price of 200: the click must change neither the currency nor the capacity
    // level.
    Param(GameParamType::Soft).SetValue(199.f, true);
    ASSERT_EQ(Play("click SkillsWindowItem _button\n", "buy"), SimRunner::EXIT_DONE);
    EXPECT_FLOAT_EQ(Param(GameParamType::Soft).Value(), 199.f);
    EXPECT_FLOAT_EQ(Param(GameParamType::CapacityLevel).Value(), 0.f);
    ASSERT_EQ(messages.Messages().size(), shownBefore + 1);

    Param(GameParamType::Soft).SetValue(200.f, true);
    // Exactly the price is enough: 200 - 200 leaves 0 and the capacity level goes from 0 to 1.
    // Waiting for the save puts the purchase in the store before the game is torn down below.
    ASSERT_EQ(Play("click SkillsWindowItem _button\nuntil saved 5\n", "buy"), SimRunner::EXIT_DONE);
    EXPECT_FLOAT_EQ(Param(GameParamType::Soft).Value(), 0.f);
    EXPECT_FLOAT_EQ(Param(GameParamType::CapacityLevel).Value(), 1.f);
    // The price follows the level reached, shown afresh when the window opens again.
    container().Resolve<WindowsSystem>().CloseWindow(window);
    Param(GameParamType::Level).SetValue(5.f, true);
    ASSERT_EQ(Play("frames 30\nclick MainWindowButton _button\n", "skills again"), SimRunner::EXIT_DONE);
    // 50 x 5 gives 250. The reference was taken before the window closed, so this also relies on
    // the window keeping its item and refreshing it rather than building a new one.
    EXPECT_FLOAT_EQ(item.Price(), 250.f);
    // The bought level is saved and comes back on the next start.
    runner.reset();
    gameTrace.reset();
    game.reset();
    StartGame();
    EXPECT_FLOAT_EQ(Param(GameParamType::CapacityLevel).Value(), 1.f);
}

}  // namespace
}  // namespace fl::test

namespace fl::test {
namespace {

// Loads the localization file directly, so a failure here points at the texts and not at the
// windows that show them.
TEST(ShippedTutorialTexts, TheTipTheSkillsTitleAndTheReminderReadInBothLanguages) {
    LogCapture log;
    auto localization = Localization::Load(ContentFolder::PathOf(Localization::RESOURCE_PATH));
    ASSERT_NE(localization, nullptr);
    for (Language language : {Language::Ru, Language::En}) {
        localization->SetLanguage(language);
        for (const char* token :
             {"TUTORIAL_DRAW_PATH", "SKILLS_TITLE", "10000_PUSH_TITLE", "10000_PUSH_TEXT"}) {
            const std::string text = localization->Get(token);
            EXPECT_FALSE(text.empty()) << token;
            // A token that comes back as its own text counts as untranslated, which the check for
            // an empty text alone would not notice.
            EXPECT_NE(text, token) << token << " in language " << static_cast<int>(language);
        }
    }
    localization->SetLanguage(Language::Ru);
    // Kept as a copy, so the language switch cannot change it. The comparison catches one
    // language's text entered for both, which would pass the loop above.
    const std::string russian = localization->Get("TUTORIAL_DRAW_PATH");
    localization->SetLanguage(Language::En);
    EXPECT_NE(russian, localization->Get("TUTORIAL_DRAW_PATH"));
}

}  // namespace
}  // namespace fl::test
