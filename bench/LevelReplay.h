#pragma once

// A fresh game started headless on a level, as the runner starts it, with that level's solution
// ready to play: shared by the benchmarks that replay levels.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "content/ContentFolder.h"
#include "core/AppEventProvider.h"
#include "content/ProjectSettings.h"
#include "game/GameBootstrap.h"
#include "platform/Runtime.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/device/RecordingUrlOpener.h"
#include "platform/io/Json.h"
#include "platform/io/Log.h"
#include "platform/io/MemoryPreferenceStore.h"
#include "platform/render/Camera.h"
#include "puzzle/trains/TrainFactory.h"
#include "save/SaveSystem.h"
#include "sim/GameTrace.h"
#include "sim/ReturningPlayerSave.h"
#include "sim/SimRunner.h"
#include "sim/SimScript.h"

namespace fl::bench {

// The level with the most trains and passengers on its board.
constexpr int BUSIEST_LEVEL = 12;

// The headless backend as the runner sees it, telling a watcher where each frame the runner plays
// begins and ends (the runner's own work between frames is not the game's).
class WatchedBackend final : public FrameBackend {
public:
    explicit WatchedBackend(HeadlessBackend& backend) : _backend(backend) {}
    float FixedDelta() const override { return _backend.FixedDelta(); }
    long FramesRun() const override { return _backend.FramesRun(); }
    void AtFrame(long frame, std::function<void(Input&)> action) override {
        _backend.AtFrame(frame, std::move(action));
    }
    void RunFrame() override {
        if (_watcher) _watcher(true);
        _backend.RunFrame();
        if (_watcher) _watcher(false);
    }
    // Called with true before each frame and false after it; none to stop watching.
    void Watch(std::function<void(bool)> watcher) { _watcher = std::move(watcher); }

private:
    HeadlessBackend& _backend;
    std::function<void(bool)> _watcher;
};

// One run of a level's solution on a fresh game: start-up, then the script to the end window.
class LevelReplay {
public:
    explicit LevelReplay(int level) : _null(std::fopen("/dev/null", "w")) {
        if (ContentFolder::Root() == "content") ContentFolder::SetRoot(FL_CONTENT_DIR_DEFAULT);
        Log::SetStderrEnabled(false);
        _runtime.GetScreen().SetSize(1080.f, 1920.f);
        _trace = std::make_unique<Trace>(_null, [this] {
            return std::pair<long, double>{_backend.FramesRun(), _runtime.GetTime().UnscaledTimeSinceStart()};
        });
        _settings = ProjectSettings::LoadFromContent();
        _game = std::make_unique<GameBootstrap>(_runtime, _store, &_urls);
        std::string error;
        _ok = _settings && _game->LoadContent() && _game->Start(*_settings, [&](Container& container) {
            // The trace's handlers of these events run between the two of the harness.
            SaveSystem* save = container.TryResolve<SaveSystem>();
            TrainFactory* trains = container.TryResolve<TrainFactory>();
            if (save) save->Saved.Add({this, [](size_t) { ++_inTrace; }});
            if (trains) trains->TrainEndMove.Add({this, [](TrainView*) { ++_inTrace; }});
            _gameTrace = std::make_unique<GameTrace>(*_trace, container);
            if (save) save->Saved.Add({this, [](size_t) { --_inTrace; }});
            if (trains) trains->TrainEndMove.Add({this, [](TrainView*) { --_inTrace; }});
            MarkTraceOf(container);
            ReturningPlayerSave::Write(_store, level, container, error);
        });
        SimRunner::Hooks hooks;
        hooks.tileCenter = [this](int column, int row) { return _gameTrace->Board().TileCenter(column, row); };
        _runner = std::make_unique<SimRunner>(_runtime, _watched, *_trace, &_store, hooks);
        const auto text = ReadTextFile(ContentFolder::PathOf("levels/solutions/" + std::to_string(level) + ".txt"));
        if (text) _commands = SimScript::Parse(*text, "solution", error).value_or(_commands);
        _ok = _ok && !_commands.empty();
    }
    ~LevelReplay() {
        _runner.reset();
        _game.reset();
        if (_null) std::fclose(_null);
    }
    bool Ok() const { return _ok; }
    // True while the runner's trace turns a game event or a save into a line: work of the
    // harness, not of the game, which a count of the game's allocations leaves out.
    static bool InTrace() { return _inTrace > 0; }
    // True when the solution reached the end of the level.
    bool Play() { return _runner->Run(_commands) == SimRunner::EXIT_DONE; }
    // Plays the solution's commands [0, count) only; true when each was carried out.
    bool PlayFirst(size_t count) {
        return PlayCommands({_commands.begin(), _commands.begin() + std::min(count, _commands.size())});
    }
    // Plays some commands; their `until` may match what earlier ones left in the trace.
    bool PlayCommands(const std::vector<SimCommand>& commands) {
        _runner->KeepTraceForLaterScripts();
        return _runner->Run(commands) == SimRunner::EXIT_DONE;
    }
    const std::vector<SimCommand>& Commands() const { return _commands; }
    long Frames() const { return _backend.FramesRun(); }
    double PlayedSeconds() { return _runtime.GetTime().UnscaledTimeSinceStart(); }
    HeadlessBackend& Backend() { return _backend; }
    // The runner's frames, to watch while it plays commands.
    WatchedBackend& RunnerFrames() { return _watched; }
    Runtime& GetRuntime() { return _runtime; }
    Container& GetContainer() { return _game->GetContainer(); }
    // Where a pointer hits the centre of a board tile, through the game's camera; off the screen
    // too, where the runner's own drag refuses to go.
    std::optional<Vector2> PointerAt(int column, int row) {
        const std::optional<Vector3> center = _gameTrace->Board().TileCenter(column, row);
        const Camera* camera = SimRunner::RenderCamera(_runtime.ActiveScene());
        if (!center || !camera) return std::nullopt;
        const Vector3 screen = camera->WorldToScreenPoint(*center);
        return Vector2{screen.x, screen.y};
    }

private:
    void MarkTraceOf(Container& container) {
        auto* events = container.TryResolve<AppEventProvider>();
        if (!events || !events->GetObserver()) return;
        events->SetObserver([trace = events->GetObserver()](AppEventType route, GameEvents event,
                                                            const EventArgs& args, bool delivered) {
            ++_inTrace;
            trace(route, event, args, delivered);
            --_inTrace;
        });
    }

    static inline int _inTrace = 0;
    std::FILE* _null;
    Runtime _runtime;
    HeadlessBackend _backend{_runtime, 1.f / 60.f, 1};
    WatchedBackend _watched{_backend};
    MemoryPreferenceStore _store;
    RecordingUrlOpener _urls;
    std::unique_ptr<ProjectSettings> _settings;
    std::unique_ptr<GameBootstrap> _game;
    std::unique_ptr<Trace> _trace;
    std::unique_ptr<GameTrace> _gameTrace;
    std::unique_ptr<SimRunner> _runner;
    std::vector<SimCommand> _commands;
    bool _ok = false;
};

}  // namespace fl::bench
