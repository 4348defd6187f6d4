#include <gtest/gtest.h>

#include "integration/ShippedGame.h"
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

}  // namespace
}  // namespace fl::test
