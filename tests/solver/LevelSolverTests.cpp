#include <gtest/gtest.h>

#include "solver/LevelSolver.h"
#include "solver/PuzzleFixtures.h"

namespace fl {
namespace {

using test::ReadFixture;
using test::RemoveTrain;
using test::SetTrain;

// The board before and after each drag of a solution.
std::vector<PuzzleState> Replay(const PuzzleRules& rules, const std::vector<PuzzleMove>& drags) {
    std::vector<PuzzleState> states{*rules.Start()};
    for (const PuzzleMove& drag : drags) {
        auto next = rules.Apply(states.back(), drag);
        EXPECT_TRUE(next.has_value());
        if (!next) break;
        states.push_back(*next);
    }
    return states;
}

TEST(LevelSolverTests, ASnakeInAPocketBacksOutFromItsTail) {
    // The pocket at 2,1 opens only to 2,2: the train must run in head first along the top row,
    // then back its tail into the pocket.
    const auto read = ReadFixture({"..aaa", ".#a#.", "S.#.."}, "a", {{SetTrain(1, 4, 1)}});
    ASSERT_TRUE(read.level) << read.error;
    const PuzzleRules rules(*read.level);
    const LevelSolver::Result result = LevelSolver::Solve(rules);
    ASSERT_TRUE(result.solvable);
    ASSERT_EQ(result.drags.size(), 2u);
    const std::vector<PuzzleState> states = Replay(rules, result.drags);
    const PuzzleTrain& before = states[1].Trains[0];
    EXPECT_EQ(result.drags[1].Path.front(), before.Body.back()) << "the second drag is led by the tail";
    EXPECT_EQ(read.level->TileName(result.drags[1].Path.back()), "2,1");
    EXPECT_TRUE(rules.Solved(states.back()));
}

TEST(LevelSolverTests, ATrainEscapesThroughTheStartTileAndAnotherTakesItsPlace) {
    // Train 1 stands on the row; the next task lets it go and brings train 2 to the same tiles.
    const auto read = ReadFixture({"....", "Saa."}, "a", {{SetTrain(1, 2, 1)}, {RemoveTrain(1), SetTrain(2, 2, 1)}});
    ASSERT_TRUE(read.level) << read.error;
    const PuzzleRules rules(*read.level);
    const LevelSolver::Result result = LevelSolver::Solve(rules);
    ASSERT_TRUE(result.solvable);
    ASSERT_EQ(result.drags.size(), 3u);
    EXPECT_FALSE(result.drags[0].Escape);
    EXPECT_TRUE(result.drags[1].Escape);
    EXPECT_EQ(result.drags[1].Path.back(), read.level->StartTile);
    const std::vector<PuzzleState> states = Replay(rules, result.drags);
    ASSERT_EQ(states[2].Trains.size(), 1u) << "the escaped train is gone, train 2 has come aboard";
    EXPECT_EQ(states[2].Trains[0].Step, 2);
}

TEST(LevelSolverTests, AnEarlierTrainMovedAsideMustComeBack) {
    // Train 2's way up runs over train 1's targets: train 1 steps aside, train 2 passes, and the
    // step only ends once train 1 stands on its targets again.
    const auto read = ReadFixture({"bbb..", "##.#.", "S.aa."}, "ab", {{SetTrain(1, 2, 1), SetTrain(2, 3, 2)}});
    ASSERT_TRUE(read.level) << read.error;
    const PuzzleRules rules(*read.level);
    const LevelSolver::Result result = LevelSolver::Solve(rules);
    ASSERT_TRUE(result.solvable);
    ASSERT_EQ(result.drags.size(), 4u);
    const std::vector<PuzzleState> states = Replay(rules, result.drags);
    EXPECT_EQ(states[3].Step, 1) << "train 2 on its targets is not enough";
    EXPECT_TRUE(states[3].Waiting);
    EXPECT_TRUE(rules.Solved(states[4]));
}

TEST(LevelSolverTests, TasksArePlayedInOrder) {
    // In a dead-end corridor the far target must be filled first.
    const auto farFirst = ReadFixture({"Sbba"}, "ab", {{SetTrain(1, 1, 1)}, {SetTrain(2, 2, 2)}});
    const auto nearFirst = ReadFixture({"Sbba"}, "ab", {{SetTrain(2, 2, 2)}, {SetTrain(1, 1, 1)}});
    ASSERT_TRUE(farFirst.level && nearFirst.level);
    const LevelSolver::Result solved = LevelSolver::Solve(PuzzleRules(*farFirst.level));
    EXPECT_TRUE(solved.solvable);
    EXPECT_EQ(solved.drags.size(), 2u);
    const LevelSolver::Result stuck = LevelSolver::Solve(PuzzleRules(*nearFirst.level));
    EXPECT_FALSE(stuck.solvable);
    EXPECT_TRUE(stuck.exhausted);
    EXPECT_GT(stuck.statesSearched, 1u);
}

TEST(LevelSolverTests, UnsolvableBoardsAreSearchedToTheEnd) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<std::vector<TrainConfig>> tasks;
    };
    const std::vector<Case> cases = {
        {"target behind a rock", {"S#a", "..#"}, {{SetTrain(1, 1, 1)}}},
        {"a train longer than the board", {"Saa"}, {{SetTrain(1, 4, 1)}}},
        {"a full board leaves the second train no move", {"Saa"}, {{SetTrain(1, 2, 1)}, {SetTrain(2, 1, 1)}}},
    };
    for (const Case& c : cases) {
        const auto read = ReadFixture(c.rows, "a", c.tasks);
        ASSERT_TRUE(read.level) << c.name << ": " << read.error;
        const LevelSolver::Result result = LevelSolver::Solve(PuzzleRules(*read.level));
        EXPECT_FALSE(result.solvable) << c.name;
        EXPECT_TRUE(result.exhausted) << c.name;
    }
}

TEST(LevelSolverTests, NoTrainComesAboardOntoATakenStartTile) {
    // Train 1's targets take in the start tile, so train 2 would arrive on train 1's tail.
    const Json patterns = Json::array({{{"Id", 1}, {"Cells", {{0, 0}, {1, 0}}}}, {{"Id", 2}, {"Key", "b"}}});
    const auto read = PuzzleLevelReader::Read(test::LevelDocument({"S.b"}, patterns, 1), "Fixture.json",
                                              test::Balance({{SetTrain(1, 2, 1), SetTrain(2, 1, 2)}}), 1);
    ASSERT_TRUE(read.level) << read.error;
    const LevelSolver::Result result = LevelSolver::Solve(PuzzleRules(*read.level));
    EXPECT_FALSE(result.solvable);
    EXPECT_TRUE(result.exhausted);
}

TEST(LevelSolverTests, TheStateLimitStopsTheSearchWithoutAnAnswer) {
    const auto read = ReadFixture({".....", ".....", "S...a"}, "a", {{SetTrain(1, 3, 1)}, {SetTrain(2, 1, 1)}});
    ASSERT_TRUE(read.level);
    const LevelSolver::Result result = LevelSolver::Solve(PuzzleRules(*read.level), 3);
    EXPECT_FALSE(result.solvable);
    EXPECT_FALSE(result.exhausted);
    EXPECT_LE(result.statesSearched, 3u);
}

}  // namespace
}  // namespace fl
