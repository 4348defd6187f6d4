// The puzzle in play: the busiest shipped level replayed headless through its solution, with every
// system ticking, passengers walking and the runner's input going through camera and ray casts.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "LevelReplay.h"

namespace {

using fl::bench::BUSIEST_LEVEL;
using fl::bench::LevelReplay;

// A frame of the busiest level in play: the average over its whole solution (boat sailing,
// trains coming aboard, passengers walking, the session waiting), start-up excluded.
void BM_BusiestLevelFrame(benchmark::State& state) {
    long frames = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto replay = std::make_unique<LevelReplay>(BUSIEST_LEVEL);
        if (!replay->Ok()) {
            state.SkipWithError("the level could not be started");
            break;
        }
        const long before = replay->Frames();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const bool solved = replay->Play();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        frames += replay->Frames() - before;
        replay.reset();
        state.ResumeTiming();
        if (!solved) {
            state.SkipWithError("the solution did not reach the end of the level");
            break;
        }
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["us_per_frame"] = frames ? seconds * 1e6 / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_BusiestLevelFrame)->Unit(benchmark::kMillisecond);

// The busiest level replayed end to end, start-up included: how many frames of play a second.
void BM_ReplayBusiestLevel(benchmark::State& state) {
    long frames = 0;
    double played = 0.0;
    for (auto _ : state) {
        LevelReplay replay(BUSIEST_LEVEL);
        if (!replay.Ok() || !replay.Play()) {
            state.SkipWithError("the solution did not reach the end of the level");
            break;
        }
        frames += replay.Frames();
        played += replay.PlayedSeconds();
    }
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["play_seconds"] = benchmark::Counter(played, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ReplayBusiestLevel)->Unit(benchmark::kMillisecond);

}  // namespace
