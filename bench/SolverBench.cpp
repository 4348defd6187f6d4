// The level solver on the shipped content: the busiest level solved, and a level proved
// unsolvable, which searches every board it can reach.
#include <benchmark/benchmark.h>

#include "balance/GameBalanceConfigs.h"
#include "content/ContentFolder.h"
#include "platform/io/Json.h"
#include "solver/LevelSolver.h"
#include "solver/PuzzleLevelReader.h"

namespace {

// Both benchmarks read a level from the content folder, build its PuzzleRules once and time only
// the repeated Solve calls on them. One takes level 12 as shipped; the other passes the reader a
// balance edited in memory, so no content file changes. A failed read skips the benchmark with an
// error before the loop starts.
std::filesystem::path Content() {
    const std::filesystem::path root = fl::ContentFolder::Root();
    // A root still at "content" gives way to the build's own folder; one set to anything else is
    // kept.
    return root == "content" ? std::filesystem::path(FL_CONTENT_DIR_DEFAULT) : root;
}

void BM_SolveBusiestLevel(benchmark::State& state) {
    const auto read = fl::PuzzleLevelReader::Read(Content(), 12);
    if (!read.level) {
        state.SkipWithError(read.error.c_str());
        return;
    }
    const fl::PuzzleRules rules(*read.level);
    size_t states = 0;
    for (auto _ : state) {
        const fl::LevelSolver::Result result = fl::LevelSolver::Solve(rules);
        // Overwritten, not summed, so the counter shows one solve's states however many iterations
        // run.
        states = result.statesSearched;
        benchmark::DoNotOptimize(result.drags.data());
    }
    state.counters["states"] = static_cast<double>(states);
}
BENCHMARK(BM_SolveBusiestLevel)->Unit(benchmark::kMillisecond);

// Level 10 with a last train too long for its board: every reachable board is searched.
void BM_ProveUnsolvable(benchmark::State& state) {
    fl::GameBalanceConfigs balance;
    balance.LoadFromFile(Content() / fl::GameBalanceConfigs::RESOURCE_PATH);
    balance.SetDefaultBalance();
    // Edits go to this copy, which must be taken after the file is loaded and the default set.
    fl::BalanceConfig changed = balance.DefaultBalance();
    for (fl::LevelConfig& level : changed.Levels) {
        // Both back() calls need level 10 to have a task, and its last task a train.
        if (level.Id == 10) level.TaskConfig.back().TrainConfigs.back().PeopleCount = 30;
    }
    const auto document = fl::ReadJsonObjectFile(Content() / "levels" / "Level10.json");
    if (!document) {
        state.SkipWithError("Level10.json cannot be read");
        return;
    }
    const auto read = fl::PuzzleLevelReader::Read(*document, "Level10.json", changed, 10);
    if (!read.level) {
        state.SkipWithError(read.error.c_str());
        return;
    }
    const fl::PuzzleRules rules(*read.level);
    size_t states = 0;
    for (auto _ : state) {
        const fl::LevelSolver::Result result = fl::LevelSolver::Solve(rules);
        states = result.statesSearched;
        benchmark::DoNotOptimize(result.solvable);
    }
    state.counters["states"] = static_cast<double>(states);
}
BENCHMARK(BM_ProveUnsolvable)->Unit(benchmark::kMillisecond);

}  // namespace
