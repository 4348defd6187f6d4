#include <gtest/gtest.h>

#include "integration/ShippedGame.h"

namespace fl::test {
namespace {

using BoardStateTest = ShippedGame;

nlohmann::json TileAt(const nlohmann::json& grid, int column, int row) {
    for (const auto& tile : grid) {
        if (tile["col"] == column && tile["row"] == row) return tile;
    }
    return nullptr;
}

// What a script sees of the board in a state line, as the first level is played.
TEST_F(BoardStateTest, TheStateLineShowsEachTileOfTheBoardAsTheLevelIsPlayed) {
    StartGame(1);
    ASSERT_EQ(Play("until train_stopped train=1\ndump\n", "aboard"), SimRunner::EXIT_DONE);
    nlohmann::json grid = TraceLines().back()["grid"];
    ASSERT_EQ(grid.size(), 8u);
    const nlohmann::json start = TileAt(grid, 0, 0);
    EXPECT_EQ(start["peoples"], nlohmann::json::parse(R"([{"train": 1, "alignment": "First"}])"));
    EXPECT_EQ(start["CanDrawLine"], true);
    const nlohmann::json target = TileAt(grid, 3, 0);
    EXPECT_EQ(target["await"], 1);
    EXPECT_EQ(target["TargetComplete"], false);
    EXPECT_EQ(TileAt(grid, 3, 1)["await"], nullptr);

    ASSERT_EQ(Play("drag 0,0 1,0 2,0 3,0\nuntil window_opened window=EndLevelWindow\nwait 0.5\ndump\n", "solve"),
              SimRunner::EXIT_DONE);
    grid = TraceLines().back()["grid"];
    EXPECT_EQ(TileAt(grid, 0, 0)["peoples"], nlohmann::json::array());
    EXPECT_EQ(TileAt(grid, 3, 0)["peoples"], nlohmann::json::parse(R"([{"train": 1, "alignment": "First"}])"));
    EXPECT_EQ(TileAt(grid, 1, 0)["peoples"], nlohmann::json::parse(R"([{"train": 1, "alignment": "Last"}])"));
    for (int column = 1; column <= 3; ++column) EXPECT_EQ(TileAt(grid, column, 0)["TargetComplete"], true);
    // A tile the board lacks is no place for a press.
    EXPECT_EQ(Play("press 9 9\n", "off"), SimRunner::EXIT_NOT_REACHED);
}


// Between two tasks the boat carries the board to its next stop: no path may start until the next
// step has begun, or passengers would be walked to tiles the boat has since carried away.
TEST_F(BoardStateTest, NoPathStartsFromTheEndOfATaskUntilTheNextStepBegins) {
    StartGame(4);
    ASSERT_EQ(Play("until train_stopped train=1\ndrag 0,0 1,0 2,0 3,0\nuntil game_event name=TaskCompleted\n", "task"),
              SimRunner::EXIT_DONE);
    const size_t before = TraceLines().size();
    // Train 1 stands on row 0 with its head on (3,0): try to lead it up while the boat sails.
    ASSERT_EQ(Play("wait 1.1\ndrag 3,0 3,1 3,2\nwait 0.5\ndump\n", "sailing"), SimRunner::EXIT_DONE);
    const auto lines = TraceLines();
    for (size_t i = before; i < lines.size(); ++i) EXPECT_NE(lines[i]["event"], "train_stopped");
    const nlohmann::json grid = lines.back()["grid"];
    EXPECT_EQ(TileAt(grid, 3, 0)["peoples"], nlohmann::json::parse(R"([{"train": 1, "alignment": "First"}])"));
    EXPECT_EQ(TileAt(grid, 3, 2)["peoples"], nlohmann::json::array());
    // Once the boat lies at its next stop the level goes on as its solution says.
    EXPECT_EQ(Play("until game_event name=BoatStopped\nuntil train_stopped train=2\ndrag 0,0 0,1 0,2 1,2 2,2\n"
                   "until window_opened window=EndLevelWindow\n",
                   "rest"),
              SimRunner::EXIT_DONE);
}

}  // namespace
}  // namespace fl::test
