// The puzzle in play: the busiest shipped level replayed headless through its solution, with every
// system ticking, passengers walking and the runner's input going through camera and ray casts.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "content/ContentFolder.h"
#include "content/ProjectSettings.h"
#include "game/GameBootstrap.h"
#include "platform/Runtime.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/device/RecordingUrlOpener.h"
#include "platform/io/Json.h"
#include "platform/io/Log.h"
#include "platform/io/MemoryPreferenceStore.h"
#include "sim/GameTrace.h"
#include "sim/ReturningPlayerSave.h"
#include "sim/SimRunner.h"
#include "sim/SimScript.h"

namespace {

// The level with the most trains and passengers on its board.
constexpr int BUSIEST_LEVEL = 12;

// One run of a level's solution on a fresh game: start-up, then the script to the end window.
class LevelReplay {
public:
    explicit LevelReplay(int level) : _null(std::fopen("/dev/null", "w")) {
        if (fl::ContentFolder::Root() == "content") fl::ContentFolder::SetRoot(FL_CONTENT_DIR_DEFAULT);
        fl::Log::SetStderrEnabled(false);
        _runtime.GetScreen().SetSize(1080.f, 1920.f);
        _trace = std::make_unique<fl::Trace>(_null, [this] {
            return std::pair<long, double>{_backend.FramesRun(), _runtime.GetTime().UnscaledTimeSinceStart()};
        });
        _settings = fl::ProjectSettings::LoadFromContent();
        _game = std::make_unique<fl::GameBootstrap>(_runtime, _store, &_urls);
        std::string error;
        _ok = _settings && _game->LoadContent() && _game->Start(*_settings, [&](fl::Container& container) {
            _gameTrace = std::make_unique<fl::GameTrace>(*_trace, container);
            fl::ReturningPlayerSave::Write(_store, level, container, error);
        });
        fl::SimRunner::Hooks hooks;
        hooks.tileCenter = [this](int column, int row) { return _gameTrace->Board().TileCenter(column, row); };
        _runner = std::make_unique<fl::SimRunner>(_runtime, _backend, *_trace, &_store, hooks);
        const auto text = fl::ReadTextFile(fl::ContentFolder::PathOf("levels/solutions/" + std::to_string(level) + ".txt"));
        if (text) _commands = fl::SimScript::Parse(*text, "solution", error).value_or(_commands);
        _ok = _ok && !_commands.empty();
    }
    ~LevelReplay() {
        _runner.reset();
        _game.reset();
        if (_null) std::fclose(_null);
    }
    bool Ok() const { return _ok; }
    // True when the solution reached the end of the level.
    bool Play() { return _runner->Run(_commands) == fl::SimRunner::EXIT_DONE; }
    long Frames() const { return _backend.FramesRun(); }
    double PlayedSeconds() { return _runtime.GetTime().UnscaledTimeSinceStart(); }

private:
    std::FILE* _null;
    fl::Runtime _runtime;
    fl::HeadlessBackend _backend{_runtime, 1.f / 60.f, 1};
    fl::MemoryPreferenceStore _store;
    fl::RecordingUrlOpener _urls;
    std::unique_ptr<fl::ProjectSettings> _settings;
    std::unique_ptr<fl::GameBootstrap> _game;
    std::unique_ptr<fl::Trace> _trace;
    std::unique_ptr<fl::GameTrace> _gameTrace;
    std::unique_ptr<fl::SimRunner> _runner;
    std::vector<fl::SimCommand> _commands;
    bool _ok = false;
};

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
