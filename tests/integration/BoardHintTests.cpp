#include <gtest/gtest.h>

#include "camera/GameCamera.h"
#include "core/ITutorialEvents.h"
#include "core/SceneData.h"
#include "platform/render/Camera.h"
#include "integration/ShippedGame.h"
#include "tutorial/TutorialArrow.h"
#include "puzzle/hint/BoardHint.h"
#include "solver/LevelSolver.h"
#include "ui/windows/WindowsSystem.h"
#include "ui/windows/game/EndLevelWindow.h"

namespace fl::test {
namespace {

using BoardHintTest = ShippedGame;

// Every shipped level played by hints alone: each hint is read from the live board, the game
// plays it through the real input, and the board the game then shows is the one the solver's
// model foresaw. The level ends in its fewest drags.
TEST_F(BoardHintTest, HintsAloneFinishEveryShippedLevelInItsFewestDrags) {
    for (int levelId = 1; levelId <= 12; ++levelId) {
        SCOPED_TRACE("level " + std::to_string(levelId));
        StartGame(levelId);
        BoardHint hint(container());
        ASSERT_NE(hint.Rules(), nullptr);
        const PuzzleRules& rules = *hint.Rules();
        const size_t fewest = LevelSolver::Solve(rules).drags.size();
        const auto ended = [this] {
            const BaseWindow* window = container().Resolve<WindowsSystem>().GetWindow<EndLevelWindow>();
            return window && window->IsOpened();
        };
        // A board counts once it stays the same for a moment (the session's last look included).
        const auto settled = [&]() -> std::optional<PuzzleState> {
            for (int tries = 0; tries < 200 && !ended(); ++tries) {
                const auto first = hint.ReadBoard();
                frames.RunSeconds(0.3f);
                const auto second = hint.ReadBoard();
                if (first && second && first->Key() == second->Key()) return second;
            }
            return std::nullopt;
        };
        size_t drags = 0;
        std::optional<PuzzleState> foreseen;
        while (!ended() && drags <= fewest) {
            const std::optional<PuzzleState> board = settled();
            if (!board) break;
            if (foreseen) {
                EXPECT_EQ(board->Key(), foreseen->Key()) << "after drag " << drags;
            }
            const LevelSolver::Result left = LevelSolver::Solve(rules, *board);
            ASSERT_TRUE(left.solvable);
            EXPECT_EQ(left.drags.size() + drags, fewest);
            const auto path = hint.NextDrag();
            ASSERT_TRUE(path);
            foreseen = rules.Apply(*board, left.drags.front());
            std::string line = "drag";
            for (auto [column, row] : *path) line += " " + std::to_string(column) + "," + std::to_string(row);
            ASSERT_EQ(Play(line + "\n", "hint"), SimRunner::EXIT_DONE);
            ++drags;
        }
        frames.RunSeconds(1.f);
        EXPECT_TRUE(ended());
        EXPECT_EQ(drags, fewest);
        EXPECT_FALSE(hint.NextDrag()) << "no hint once the level is done";
        runner.reset();
        game.reset();
    }
}

TEST_F(BoardHintTest, TheHudHintRunsThePointerAlongTheNextDragUntilThePlayerPresses) {
    StartGame(7);
    ASSERT_EQ(Play("until game_event name=BoatStopped\nuntil train_stopped train=1\n", "aboard"), SimRunner::EXIT_DONE);
    TutorialArrow* arrow = container().Resolve<SceneData>().Arrow();
    ASSERT_NE(arrow, nullptr);
    EXPECT_FALSE(arrow->Running());

    BoardHint hint(container());
    const auto drag = hint.NextDrag();
    ASSERT_TRUE(drag);
    ASSERT_EQ(Play("click GameWindow _hintButton\n", "hint"), SimRunner::EXIT_DONE);
    EXPECT_TRUE(arrow->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(arrow->Running());
    ASSERT_EQ(arrow->Positions().size(), drag->size());
    // The pointer starts on the pressed tile, where the runner would press.
    const Vector3 center = gameTrace->Board().TileCenter(drag->front().first, drag->front().second).value();
    const Vector3 pressed = container().Resolve<GameCamera>().RenderCam()->WorldToScreenPoint(center);
    EXPECT_NEAR(arrow->Positions().front().x, pressed.x, 1.f);
    EXPECT_NEAR(arrow->Positions().front().y, pressed.y, 1.f);

    // Following the hint: the press hides the pointer, and the level goes on as the solver said.
    std::string line = "drag";
    for (auto [column, row] : *drag) line += " " + std::to_string(column) + "," + std::to_string(row);
    ASSERT_EQ(Play(line + "\n", "follow"), SimRunner::EXIT_DONE);
    EXPECT_FALSE(arrow->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(arrow->Running());
}

TEST_F(BoardHintTest, NoHintWhileTheTutorialPlays) {
    StartGame();  // a new player: level 1 with its tutorial
    ASSERT_EQ(Play("until game_event name=BoatStopped\nuntil train_stopped train=1\n", "aboard"), SimRunner::EXIT_DONE);
    TutorialArrow* arrow = container().Resolve<SceneData>().Arrow();
    ASSERT_NE(arrow, nullptr);
    ASSERT_TRUE(container().Resolve<ITutorialEvents>().IsPlaying());
    int started = 0;
    arrow->SequenceStarted.Add({this, [&started](const std::vector<Vector3>&) { ++started; }});
    ASSERT_EQ(Play("click GameWindow _hintButton\n", "hint"), SimRunner::EXIT_DONE);
    EXPECT_EQ(started, 0) << "the tutorial's pointer is left alone";
    arrow->SequenceStarted.RemoveAll(this);
}

}  // namespace
}  // namespace fl::test
