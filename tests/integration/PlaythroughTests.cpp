#include <gtest/gtest.h>

#include "platform/io/LogCapture.h"
#include "integration/ShippedGame.h"

namespace fl::test {
namespace {

using PlaythroughTest = ShippedGame;

TEST_F(PlaythroughTest, EveryShippedLevelIsSolvedInARowThroughContinueAndTheSaveFollows) {
    LogCapture log;
    StartGame();
    const int maxLevels = game->GetContainer().Resolve<GameBalanceConfigs>().DefaultBalance().MaxLevels;
    ASSERT_GE(maxLevels, 12);
    for (int level = 1; level <= maxLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_EQ(CurrentLevelId(), level);
        ASSERT_EQ(PlaySolution(level), SimRunner::EXIT_DONE);
        // Every level lasts longer than the autosave period: the save is of this level.
        EXPECT_EQ(SavedLevel(), static_cast<float>(level));
        ASSERT_EQ(Play("click EndLevelWindow _continueButton\n", "continue"), SimRunner::EXIT_DONE);
    }
    // Past the last level the game plays it again, and the save counts on.
    EXPECT_EQ(CurrentLevelId(), maxLevels);
    frames.RunSeconds(3.5f);  // past the next autosave
    EXPECT_EQ(SavedLevel(), static_cast<float>(maxLevels + 1));
    for (const auto& entry : log.Entries()) {
        if (entry.level == LogLevel::Error) ADD_FAILURE() << entry.text;
    }
}

}  // namespace
}  // namespace fl::test
