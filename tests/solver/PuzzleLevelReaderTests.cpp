/*
 * Checks how PuzzleLevelReader turns a level template and a balance into a PuzzleLevel, and which
 * error it gives when it refuses. The plain tests hand it documents built in memory by the
 * fixtures. The folder tests make it find the files by level number, either in the shipped content
 * or in a temporary directory that each test fills itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "solver/PuzzleFixtures.h"

namespace fl {
namespace {

using test::Balance;
using test::LevelDocument;
using test::SetTrain;

TEST(PuzzleLevelReaderTests, LaysTheBoardOutAsThePlayerSeesIt) {
    // Top row first; a space is no cell; neighbours only side by side.
    const auto read = test::ReadFixture({"a #", "S.."}, "a", {{SetTrain(1, 1, 1)}});
    ASSERT_TRUE(read.level) << read.error;
    const PuzzleLevel& level = *read.level;
    // Two cells in the top row and three in the bottom one; the rock counts as a tile too.
    ASSERT_EQ(level.Tiles.size(), 5u);
    // Columns count from the left and rows from the bottom, so the S that opens the last string is
    // 0,0 and the a above it is 0,1.
    EXPECT_EQ(level.TileName(level.StartTile), "0,0");
    const int corner = level.TileAt(0, 1);
    const int rock = level.TileAt(2, 1);
    ASSERT_GE(corner, 0);
    ASSERT_GE(rock, 0);
    EXPECT_TRUE(level.Tiles[static_cast<size_t>(rock)].Blocked);
    EXPECT_EQ(level.TileAt(1, 1), -1);
    // Right, Left, Forward, Backward.
    EXPECT_EQ(level.Tiles[static_cast<size_t>(corner)].Neighbors, (std::array<int, 4>{-1, -1, -1, level.StartTile}));
    // Index 2 is Forward. A blocked tile is still linked as a neighbour, so a link alone doesn't
    // say that a train may enter.
    EXPECT_EQ(level.Tiles[static_cast<size_t>(level.TileAt(2, 0))].Neighbors[2], rock);
    ASSERT_EQ(level.Steps.size(), 1u);
    EXPECT_EQ(level.Steps[0].Targets, std::vector<int>{corner});
}

TEST(PuzzleLevelReaderTests, RefusesWhatTheGameCannotPlayWithOneLine) {
    struct Case {
        const char* name;
        Json document;
        BalanceConfig balance;
        // A fragment to be found in the message, not the whole text.
        const char* error;
    };
    const Json keyA = test::Keys("a");
    BalanceConfig sequence = Balance({{SetTrain(1, 1, 1)}});
    sequence.TrainMoveType = TrainMoveType::BySequenceNavmesh;
    Json noBoard = LevelDocument({"Sa"}, keyA, 1);
    // Takes away the grid with its layout and leaves the boat; the next document does the reverse,
    // keeping the node named Boat but not its BoatView component.
    noBoard["children"][0]["children"] = Json::array();
    Json noBoat = LevelDocument({"Sa"}, keyA, 1);
    noBoat["children"][0]["components"] = Json::array();
    Json wideCells = LevelDocument({"Sa"}, keyA, 1);
    wideCells["children"][0]["children"][0]["components"][1]["_cellSize"] = 1.0;
    // The messages count tasks from 0: in "a task without trains" the empty list is the second
    // one, which Balance numbers 2, and the error calls it task 1.
    const std::vector<Case> cases = {
        {"unknown mark", LevelDocument({"S?a"}, keyA, 1), Balance({{SetTrain(1, 1, 1)}}), "unknown mark '?'"},
        {"two start tiles", LevelDocument({"SSa"}, keyA, 1), Balance({{SetTrain(1, 1, 1)}}), "2 start tiles"},
        {"no start tile", LevelDocument({".a"}, keyA, 1), Balance({{SetTrain(1, 1, 1)}}), "0 start tiles"},
        {"cells too far apart", wideCells, Balance({{SetTrain(1, 1, 1)}}), "_cellSize 1"},
        {"no pattern for a train", LevelDocument({"Sa"}, keyA, 1), Balance({{SetTrain(1, 1, 2)}}), "no pattern 2"},
        {"pattern without tiles", LevelDocument({"S."}, keyA, 1), Balance({{SetTrain(1, 1, 1)}}), "pattern 1 has no tiles"},
        {"pattern cell outside", LevelDocument({"S."}, Json::array({{{"Id", 1}, {"Cells", {{5, 5}}}}}), 1),
         Balance({{SetTrain(1, 1, 1)}}), "no cell at 5,5"},
        {"a train without passengers", LevelDocument({"Sa"}, keyA, 1), Balance({{SetTrain(1, 0, 1)}}), "has no passengers"},
        {"a task without trains", LevelDocument({"Sa"}, keyA, 2), Balance({{SetTrain(1, 1, 1)}, {}}), "task 1 has no trains"},
        {"fewer stops than tasks", LevelDocument({"Sa"}, keyA, 1), Balance({{SetTrain(1, 1, 1)}, {SetTrain(2, 1, 1)}}),
         "1 stop points for 2 tasks"},
        {"no board", noBoard, Balance({{SetTrain(1, 1, 1)}}), "no board"},
        {"no boat", noBoat, Balance({{SetTrain(1, 1, 1)}}), "no boat"},
        {"no tasks for the level", LevelDocument({"Sa"}, keyA, 1, 2), Balance({{SetTrain(1, 1, 1)}}), "no tasks"},
        {"another move mode", LevelDocument({"Sa"}, keyA, 1), sequence, "BySequenceNavmesh"},
    };
    for (const Case& c : cases) {
        // Asking for the document's own id lets "no tasks for the level" work: its template is
        // level 2 while its balance holds only level 1. The other cases all use 1.
        const int id = c.document["components"][0]["_id"].get<int>();
        const auto read = PuzzleLevelReader::Read(c.document, "Fixture.json", c.balance, id);
        EXPECT_FALSE(read.level) << c.name;
        EXPECT_NE(read.error.find(c.error), std::string::npos) << c.name << ": " << read.error;
        EXPECT_EQ(read.error.find('\n'), std::string::npos) << c.name;
    }
}

class PuzzleLevelFolderTests : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so different tests of this fixture don't clear each
        // other's files when run in parallel.
        _dir = std::filesystem::temp_directory_path() /
               ("solver-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // An interrupted run never reaches TearDown, so its leftovers are cleared here.
        std::filesystem::remove_all(_dir);
        // An ofstream creates no directories, so both must exist before Write is called.
        std::filesystem::create_directories(_dir / "levels");
        std::filesystem::create_directories(_dir / "balance");
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }
    // Replaces a file already there, which lets a test mend it between reads. The stream is a
    // temporary, closed at the end of the statement, so the text is written out before the reader
    // opens the file.
    void Write(const std::string& relative, const std::string& text) const { std::ofstream(_dir / relative) << text; }

    std::filesystem::path _dir;
};

// The expected steps are those of the shipped level 12, so a change to its tasks has to be carried
// over here.
TEST_F(PuzzleLevelFolderTests, ReadsTheShippedLevelsByNumber) {
    const std::filesystem::path shipped = std::filesystem::path(FL_TESTS_DIR) / ".." / "content";
    const auto read = PuzzleLevelReader::Read(shipped, 12);
    ASSERT_TRUE(read.level) << read.error;
    EXPECT_EQ(read.level->Id, 12);
    EXPECT_EQ(read.level->Steps.size(), 6u);
    EXPECT_EQ(read.level->Steps[3].Type, TaskType::RemoveTrain);
    EXPECT_EQ(read.level->Steps[3].Task, 2);
    for (int bad : {0, -1, 13}) {
        const auto refused = PuzzleLevelReader::Read(shipped, bad);
        EXPECT_FALSE(refused.level) << bad;
        EXPECT_NE(refused.error.find("bad level number"), std::string::npos) << refused.error;
    }
}

// The files are mended one at a time, so each read gets further than the last: first the balance
// is cut short, then the template, then both are whole.
TEST_F(PuzzleLevelFolderTests, BrokenFilesAreNamed) {
    Write("balance/Balance.json", "{\"Levels\": [");
    auto read = PuzzleLevelReader::Read(_dir, 1);
    EXPECT_FALSE(read.level);
    EXPECT_NE(read.error.find("Balance.json"), std::string::npos) << read.error;

    Write("balance/Balance.json", R"({"MaxLevels": 2, "TrainMoveType": "TogetherNavmesh",
        "Levels": [{"Id": 1, "TaskConfig": [{"TaskId": 1, "TrainConfigs": [{"Type": "SetTrain", "TrainId": 1,
        "PeopleCount": 1, "PatternId": 1}]}]}]})");
    Write("levels/Level01.json", "{\"name\": ");
    read = PuzzleLevelReader::Read(_dir, 1);
    EXPECT_FALSE(read.level);
    EXPECT_NE(read.error.find("Level01.json"), std::string::npos) << read.error;

    Write("levels/Level01.json", LevelDocument({"Sa"}, test::Keys("a"), 1).dump());
    read = PuzzleLevelReader::Read(_dir, 1);
    EXPECT_TRUE(read.level) << read.error;
    // MaxLevels is 2, so this number is in range and isn't refused as 0 or 13 are above. Level 2
    // has neither a template nor tasks here, and the missing template is what gets reported.
    read = PuzzleLevelReader::Read(_dir, 2);
    EXPECT_FALSE(read.level);
    EXPECT_NE(read.error.find("no level template"), std::string::npos) << read.error;
}

}  // namespace
}  // namespace fl
