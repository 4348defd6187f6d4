/*
 * Checks how PuzzleRules turns a drawn path into a new state. The fixture reads a small board into
 * a PuzzleLevel and builds the rules from it; the tests take a state from Start, pass moves to
 * Apply and compare the bodies and keys that come back. Apply answers a refused move with an empty
 * optional. The last test goes the other way and feeds what ForEachMove finds back into Apply.
 */
#include <gtest/gtest.h>

#include "solver/PuzzleFixtures.h"
#include "solver/PuzzleRules.h"

namespace fl {
namespace {

using test::ReadFixture;
using test::SetTrain;

class PuzzleRulesTests : public ::testing::Test {
protected:
    // A 3-passenger train on an open 4x3 board, aboard and then drawn onto row 0.
    void SetUp() override {
        // The last string is row 0: S is at column 0 and the three a tiles are at columns 1 to 3.
        // A failed ASSERT here makes googletest skip the test body, so the tests can use _rules
        // without checking it.
        auto read = ReadFixture({"....", "....", "Saaa"}, "a", {{SetTrain(1, 3, 1), SetTrain(2, 1, 1)}});
        ASSERT_TRUE(read.level) << read.error;
        _level = *read.level;
        _rules.emplace(_level);
    }
    int At(int column, int row) const { return _level.TileAt(column, row); }
    std::vector<int> Path(std::initializer_list<std::pair<int, int>> places) const {
        std::vector<int> tiles;
        for (auto [column, row] : places) tiles.push_back(At(column, row));
        return tiles;
    }

    PuzzleLevel _level;
    std::optional<PuzzleRules> _rules;
};

TEST_F(PuzzleRulesTests, ATrainComingAboardNeedsAPathAsLongAsItself) {
    const PuzzleState start = *_rules->Start();
    ASSERT_EQ(start.Trains.size(), 1u);
    EXPECT_TRUE(start.Trains[0].Entering);
    EXPECT_EQ(start.Trains[0].Body, std::vector<int>{_level.StartTile});
    EXPECT_FALSE(_rules->Apply(start, {0, Path({{0, 0}, {1, 0}}), false})) << "two tiles for three passengers";
    const auto moved = _rules->Apply(start, {0, Path({{0, 0}, {0, 1}, {1, 1}}), false});
    ASSERT_TRUE(moved);
    // Bodies are listed head first, so the drawn order comes out reversed: the path 0,0 0,1 1,1
    // leaves the head on 1,1.
    EXPECT_EQ(moved->Trains[0].Body, Path({{1, 1}, {0, 1}, {0, 0}})) << "the head leads to the far end";
}

TEST_F(PuzzleRulesTests, RefusesPathsTheInputWouldNotDraw) {
    const PuzzleState start = *_rules->Start();
    const PuzzleState aboard = *_rules->Apply(start, {0, Path({{0, 0}, {0, 1}, {1, 1}}), false});
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> path;
    };
    // Apart from the middle-passenger case the paths start on 1,1, where the head stands, so their
    // first tile is not what gets them refused.
    const std::vector<Case> cases = {
        {"a diagonal step", {{1, 1}, {2, 2}}},
        {"a skipped tile", {{1, 1}, {3, 1}}},
        {"a tile twice", {{1, 1}, {2, 1}, {1, 1}}},
        {"into the train's own body", {{1, 1}, {0, 1}}},
        {"from a middle passenger", {{0, 1}, {0, 2}}},
        {"a lone tile", {{1, 1}}},
    };
    for (const Case& c : cases) {
        std::vector<int> tiles;
        for (auto [column, row] : c.path) tiles.push_back(At(column, row));
        EXPECT_FALSE(_rules->Apply(aboard, {0, tiles, false})) << c.name;
    }
}

TEST_F(PuzzleRulesTests, TheTailLeadsTheSnakeBackwards) {
    const PuzzleState aboard = *_rules->Apply(*_rules->Start(), {0, Path({{0, 0}, {0, 1}, {1, 1}}), false});
    // Body head first: 1,1  0,1  0,0. The tail at 0,0 walks right; the head follows last.
    const auto moved = _rules->Apply(aboard, {0, Path({{0, 0}, {1, 0}}), false});
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->Trains[0].Body, Path({{0, 1}, {0, 0}, {1, 0}}));
    // Either end leads alike, so the mirror image is the same state.
    PuzzleState mirror = *moved;
    std::reverse(mirror.Trains[0].Body.begin(), mirror.Trains[0].Body.end());
    EXPECT_EQ(mirror.Key(), moved->Key());
}

TEST_F(PuzzleRulesTests, FillingTheTargetsBringsTheNextTrainAboard) {
    const PuzzleState start = *_rules->Start();
    // Six tiles for three passengers: the train comes to rest on the last three, 1,0 2,0 3,0,
    // which are the a tiles. That leaves the start tile at 0,0 free for the next train.
    const auto placed = _rules->Apply(start, {0, Path({{0, 0}, {0, 1}, {1, 1}, {1, 0}, {2, 0}, {3, 0}}), false});
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->Step, 1);
    ASSERT_EQ(placed->Trains.size(), 2u);
    EXPECT_EQ(placed->Trains[1].Body, std::vector<int>{_level.StartTile});
    EXPECT_TRUE(placed->Complete[static_cast<size_t>(At(1, 0))]);
    EXPECT_EQ(_rules->DragsLeftAtLeast(*placed), 1);
    EXPECT_EQ(_rules->DragsLeftAtLeast(start), 2);
}

TEST_F(PuzzleRulesTests, EveryOutcomeOfADragIsOneTheRulesAccept) {
    const PuzzleState start = *_rules->Start();
    size_t outcomes = 0;
    bool reachedTargets = false;
    _rules->ForEachMove(start, [&](const PuzzleMove& move, const PuzzleState& state) {
        ++outcomes;
        const auto again = _rules->Apply(start, move);
        // A fatal assertion in a lambda leaves just that call, so the remaining outcomes are still
        // visited.
        ASSERT_TRUE(again);
        EXPECT_EQ(again->Key(), state.Key());
        reachedTargets = reachedTargets || state.Step == 1;
    });
    // Every place a 3-tile snake can end up on from the start tile: more than any short list.
    EXPECT_GT(outcomes, 20u);
    EXPECT_TRUE(reachedTargets);
}

}  // namespace
}  // namespace fl
