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
    nlohmann::json grid = trace->Lines().back()["grid"];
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
    grid = trace->Lines().back()["grid"];
    EXPECT_EQ(TileAt(grid, 0, 0)["peoples"], nlohmann::json::array());
    EXPECT_EQ(TileAt(grid, 3, 0)["peoples"], nlohmann::json::parse(R"([{"train": 1, "alignment": "First"}])"));
    EXPECT_EQ(TileAt(grid, 1, 0)["peoples"], nlohmann::json::parse(R"([{"train": 1, "alignment": "Last"}])"));
    for (int column = 1; column <= 3; ++column) EXPECT_EQ(TileAt(grid, column, 0)["TargetComplete"], true);
    // A tile the board lacks is no place for a press.
    EXPECT_EQ(Play("press 9 9\n", "off"), SimRunner::EXIT_NOT_REACHED);
}

}  // namespace
}  // namespace fl::test
