#include <gtest/gtest.h>

#include "balance/GameBalanceConfigs.h"
#include "content/ContentFolder.h"
#include "core/GameSystem.h"
#include "integration/ShippedGame.h"
#include "puzzle/input/InputDragSystem.h"

namespace fl::test {
namespace {

// What a player can do to the shipped levels with one pointer and the window buttons: quick taps,
// a second finger, restarts in the middle of things. Every level must still be finishable.
class SoundPlayTest : public ShippedGame {
protected:
    nlohmann::json Grid() {
        EXPECT_EQ(Play("dump\n", "dump"), SimRunner::EXIT_DONE);
        return TraceLines().back()["grid"];
    }
    static nlohmann::json TileAt(const nlohmann::json& grid, int column, int row) {
        for (const auto& tile : grid) {
            if (tile["col"] == column && tile["row"] == row) return tile;
        }
        return nullptr;
    }
    static nlohmann::json Resting(int train, const char* alignment) {
        return nlohmann::json::array({{{"train", train}, {"alignment", alignment}}});
    }
    size_t Count(const std::string& event, size_t from = 0) {
        const auto lines = TraceLines();
        size_t count = 0;
        for (size_t i = from; i < lines.size(); ++i) count += lines[i].value("event", "") == event;
        return count;
    }
    size_t CountLevelLoads(int id) {
        size_t count = 0;
        for (const auto& line : TraceLines()) count += line.value("event", "") == "level_loaded" && line.value("id", 0) == id;
        return count;
    }
    // Plays the shipped content with every train moving one passenger at a time.
    void MoveOnePassengerAtATime() {
        beforeStart = [](Container& container) {
            auto document = ReadJsonFile(ContentFolder::PathOf(std::string(GameBalanceConfigs::RESOURCE_PATH)));
            ASSERT_TRUE(document.has_value());
            (*document)["TrainMoveType"] = "BySequenceNavmesh";
            ASSERT_TRUE(container.Resolve<GameBalanceConfigs>().LoadFromJson(*document, "one at a time"));
        };
    }
};

// Level 8: train 1 is led back onto the start tile while train 2 walks aboard onto it. Train 1
// leaves again and train 2 must still be able to move from there.
TEST_F(SoundPlayTest, ATrainStillStandingOnTheStartTileKeepsItAPathStartWhenAnotherTrainLeavesIt) {
    StartGame(8);
    ASSERT_EQ(Play("until game_event name=BoatStopped\nuntil train_stopped train=1\ndrag 0,0 1,0 2,0 3,0\n"
                   "until train_stopped train=1\ndrag 2,0 1,0 0,0\nuntil train_stopped train=2\nwait 0.3\n",
                   "stack"),
              SimRunner::EXIT_DONE);
    nlohmann::json start = TileAt(Grid(), 0, 0);
    ASSERT_EQ(start["peoples"].size(), 2u);
    EXPECT_EQ(start["CanDrawLine"], true);

    // Train 1's head leads it away; its tail leaves the start tile to train 2's head.
    ASSERT_EQ(Play("drag 1,0 2,0 3,0\nuntil train_stopped train=1\nwait 0.3\n", "away"), SimRunner::EXIT_DONE);
    start = TileAt(Grid(), 0, 0);
    EXPECT_EQ(start["peoples"], Resting(2, "First"));
    EXPECT_EQ(start["CanDrawLine"], true);
    EXPECT_EQ(Play("drag 3,0 4,0\nuntil train_stopped train=1\nwait 0.3\ndrag 0,0 1,0 2,0 2,1 2,2 1,2 0,2\n"
                   "until train_stopped train=2\nwait 0.3\ndrag 3,0 2,0\nuntil window_opened window=EndLevelWindow\n",
                   "finish"),
              SimRunner::EXIT_DONE);
}

// A second press while a path is held (a second finger, on another train's end) adds nothing to
// the path: it would join a tile that is no neighbour and stack passengers.
TEST_F(SoundPlayTest, ASecondPressWhileAPathIsHeldIsIgnored) {
    StartGame(8);
    ASSERT_EQ(Play("until game_event name=BoatStopped\nuntil train_stopped train=1\ndrag 0,0 1,0 2,0 3,0\n"
                   "until train_stopped train=1\nuntil train_stopped train=2\nwait 0.3\n",
                   "aboard"),
              SimRunner::EXIT_DONE);
    ASSERT_EQ(Play("press 0 0\nmove 1 0\npress 3 0\nmove 4 0\nrelease\nwait 1\n", "two fingers"), SimRunner::EXIT_DONE);
    const nlohmann::json grid = Grid();
    EXPECT_EQ(TileAt(grid, 3, 0)["peoples"], Resting(1, "First"));
    EXPECT_EQ(TileAt(grid, 4, 0)["peoples"], nlohmann::json::array());
    EXPECT_EQ(TileAt(grid, 0, 0)["peoples"], Resting(2, "First"));
}

// One passenger at a time: the head has come to rest on the far end and is pressed while the
// others still step onto their targets; the last arrival ends the task and the boat sails. The
// path released during the sail is handed to no train.
TEST_F(SoundPlayTest, APathReleasedWhileTheBoatSailsIsHandedToNoTrain) {
    MoveOnePassengerAtATime();
    StartGame(4);
    ASSERT_EQ(Play("until train_stopped train=1\ndrag 0,0 1,0 2,0 3,0\n", "drag"), SimRunner::EXIT_DONE);
    for (int frame = 0; frame < 600 && TileAt(Grid(), 3, 0)["CanDrawLine"] != true; ++frame)
        ASSERT_EQ(Play("frames 1\n", "walk"), SimRunner::EXIT_DONE);
    for (const auto& line : TraceLines()) ASSERT_NE(line.value("name", ""), "TaskCompleted");  // still stepping
    ASSERT_EQ(Play("press 3 0\n", "press"), SimRunner::EXIT_DONE);
    ASSERT_TRUE(container().Resolve<InputDragSystem>().Dragging());
    ASSERT_EQ(Play("until game_event name=TaskCompleted 10\nwait 1.2\nmove 3 1\nmove 3 2\n", "hold"),
              SimRunner::EXIT_DONE);
    const size_t before = TraceLines().size();
    ASSERT_EQ(Play("release\nuntil game_event name=BoatStopped\n", "sail"), SimRunner::EXIT_DONE);
    EXPECT_EQ(Count("train_stopped", before), 0u);
    const nlohmann::json grid = Grid();
    EXPECT_EQ(TileAt(grid, 3, 0)["peoples"], Resting(1, "First"));
    EXPECT_EQ(TileAt(grid, 3, 2)["peoples"], nlohmann::json::array());
}

// With one passenger at a time, a step whose board is re-checked after a train's stop completes.
TEST_F(SoundPlayTest, OneAtATimeMovesEndSoTheSessionSettlesAndTheLevelEnds) {
    MoveOnePassengerAtATime();
    StartGame(8);
    ASSERT_EQ(Play("until game_event name=BoatStopped\nuntil train_stopped train=1\ndrag 0,0 1,0 2,0 3,0\n"
                   "until train_stopped train=1 10\nwait 0.3\nuntil train_stopped train=2 10\nwait 0.3\n"
                   "drag 3,0 4,0\nuntil train_stopped train=1\nwait 0.3\n"
                   "drag 0,0 1,0 2,0 2,1 2,2 1,2 0,2\nuntil train_stopped train=2 10\nwait 0.3\n"
                   "drag 3,0 2,0\nuntil window_opened window=EndLevelWindow 10\n",
                   "one at a time"),
              SimRunner::EXIT_DONE)
        << Grid().dump();
}

// The HUD's restart replays the level from its start, the level number unchanged, with its text
// in the player's language; a quick second tap does not load it twice.
TEST_F(SoundPlayTest, TheHudRestartReplaysTheLevelOnceForADoubleTap) {
    StartGame(8);
    ASSERT_EQ(Play("until game_event name=BoatStopped\nuntil train_stopped train=1\ndrag 0,0 1,0 2,0 3,0\n"
                   "until train_stopped train=1\nwait 0.5\n",
                   "play"),
              SimRunner::EXIT_DONE);
    ASSERT_EQ(CountLevelLoads(8), 1u);
    ASSERT_EQ(Play("click GameWindow _restartButton\nframes 3\nclick GameWindow _restartButton\nwait 0.5\n", "restart"),
              SimRunner::EXIT_DONE);
    EXPECT_EQ(CountLevelLoads(8), 2u);
    EXPECT_EQ(CurrentLevelId(), 8);
    EXPECT_EQ(container().Resolve<GameSystem>().Level(), 8);
    // The level is played again from its start, to its end.
    EXPECT_EQ(PlaySolution(8), SimRunner::EXIT_DONE);
}

// Two quick taps on Continue load one level: the window is closing after the first.
TEST_F(SoundPlayTest, TwoQuickTapsOnContinueMoveOnOneLevel) {
    StartGame(1);
    ASSERT_EQ(PlaySolution(1), SimRunner::EXIT_DONE);
    ASSERT_EQ(Play("wait 0.5\nclick EndLevelWindow _continueButton\nframes 2\n", "continue"), SimRunner::EXIT_DONE);
    // Still on screen while it closes; a second tap there does nothing.
    const auto second = Play("click EndLevelWindow _continueButton\nwait 0.5\n", "again");
    EXPECT_TRUE(second == SimRunner::EXIT_DONE || second == SimRunner::EXIT_NOT_REACHED);
    EXPECT_EQ(CountLevelLoads(2), 1u);
    EXPECT_EQ(CountLevelLoads(3), 0u);
    EXPECT_EQ(CurrentLevelId(), 2);
    EXPECT_EQ(container().Resolve<GameSystem>().Level(), 2);
}

}  // namespace
}  // namespace fl::test
