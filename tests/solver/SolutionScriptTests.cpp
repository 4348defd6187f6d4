/*
 * Checks the text script written for a solved level. A fixture level goes through PuzzleRules to
 * LevelSolver, whose drags SolutionScript::Write turns into commands that alternate drags with
 * waits. Write gives an empty optional when a drag breaks the rules or the drags do not finish the
 * level.
 */
#include <gtest/gtest.h>

#include "solver/LevelSolver.h"
#include "solver/PuzzleFixtures.h"
#include "solver/SolutionScript.h"

namespace fl {
namespace {

using test::RemoveTrain;
using test::SetTrain;

// Reduces a script to its bare commands: the part from # on, trailing spaces and blank lines are
// dropped. A last line without a newline still counts, because substr cuts the oversized length at
// the end of the text.
std::vector<std::string> CommandLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        std::string line = text.substr(at, end - at);
        at = end == std::string::npos ? text.size() : end + 1;
        if (const size_t comment = line.find('#'); comment != std::string::npos) line.erase(comment);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

TEST(SolutionScriptTests, WaitsForWhatTheGameReportsBetweenDrags) {
    const auto read = test::ReadFixture({"....", "Saa."}, "a", {{SetTrain(1, 2, 1)}, {RemoveTrain(1), SetTrain(2, 2, 1)}});
    ASSERT_TRUE(read.level) << read.error;
    const PuzzleRules rules(*read.level);
    const LevelSolver::Result result = LevelSolver::Solve(rules);
    ASSERT_TRUE(result.solvable);
    const auto text = SolutionScript::Write(rules, result.drags);
    ASSERT_TRUE(text);
    // The drag lines are built from the solver's own paths, so the test fixes the waits around
    // them and not the route chosen. Three drags are needed: two before TaskCompleted and one
    // after train 2 has stopped.
    const std::vector<std::string> expected = {
        "until game_event name=BoatStopped",
        "until train_stopped train=1",
        SolutionScript::DragLine(*read.level, result.drags[0].Path),
        "until game_event name=BoatStopped",
        "wait 1.2",
        SolutionScript::DragLine(*read.level, result.drags[1].Path),
        "until game_event name=TaskCompleted",
        "wait 0.2",
        "until train_stopped train=2",
        SolutionScript::DragLine(*read.level, result.drags[2].Path),
        "until window_opened window=EndLevelWindow",
    };
    EXPECT_EQ(CommandLines(*text), expected) << *text;
    // CommandLines strips comments, so this one is looked for in the raw text.
    EXPECT_NE(text->find("# train 1 escapes"), std::string::npos);
}

TEST(SolutionScriptTests, RefusesDragsTheRulesRefuse) {
    const auto read = test::ReadFixture({"Saa"}, "a", {{SetTrain(1, 2, 1)}});
    ASSERT_TRUE(read.level);
    const PuzzleRules rules(*read.level);
    // Two tiles match the two passengers, so it is the jump from tile 0 to tile 2 that is refused.
    EXPECT_FALSE(SolutionScript::Write(rules, {PuzzleMove{0, {0, 2}, false}}));
    EXPECT_FALSE(SolutionScript::Write(rules, {})) << "no drags leave the level unsolved";
}

}  // namespace
}  // namespace fl
