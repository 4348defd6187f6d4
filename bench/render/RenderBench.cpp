// Drawing the busiest level: one frame of level 12 in play (three trains on the board) rendered at
// 1080 x 1920 with OpenGL ES 3. Needs a display; under Xvfb this is Mesa's software renderer.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "content/ContentFolder.h"
#include "content/GameResources.h"
#include "content/ProjectSettings.h"
#include "frontend/GlApi.h"
#include "frontend/GlfwWindow.h"
#include "frontend/Renderer.h"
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

constexpr int BUSIEST_LEVEL = 12;
constexpr int WIDTH = 1080;
constexpr int HEIGHT = 1920;

// Level 12 played headless up to the moment its third train is aboard, with a window to draw in.
class BusyBoard {
public:
    explicit BusyBoard(int samples) {
        if (fl::ContentFolder::Root() == "content") fl::ContentFolder::SetRoot(FL_CONTENT_DIR_DEFAULT);
        fl::Log::SetStderrEnabled(false);
        std::string error;
        _window = fl::GlfwWindow::Open({WIDTH, HEIGHT, "Ferryline bench", false, samples}, error);
        if (!_window) return;
        _runtime.GetScreen().SetSize(_window->FramebufferSize().x, _window->FramebufferSize().y);
        _renderer = std::make_unique<fl::Renderer>(
            fl::ContentFolder::Root() / "sprites",
            [](std::string_view name) { return fl::GameResources::Instance().GetSprite(name); });
        if (!_renderer->Init(error)) return;
        _trace = std::make_unique<fl::Trace>(nullptr, [] { return std::pair<long, double>{0, 0.0}; });
        _settings = fl::ProjectSettings::LoadFromContent();
        _game = std::make_unique<fl::GameBootstrap>(_runtime, _store, &_urls);
        const bool started = _settings && _game->LoadContent() && _game->Start(*_settings, [&](fl::Container& c) {
            _gameTrace = std::make_unique<fl::GameTrace>(*_trace, c);
            fl::ReturningPlayerSave::Write(_store, BUSIEST_LEVEL, c, error);
        });
        const auto text = fl::ReadTextFile(
            fl::ContentFolder::PathOf("levels/solutions/" + std::to_string(BUSIEST_LEVEL) + ".txt"));
        auto commands = text ? fl::SimScript::Parse(*text, "solution", error) : std::nullopt;
        if (!started || !commands) return;
        // Up to the third train coming aboard: the most passengers on the board at once.
        size_t end = 0;
        while (end < commands->size() && !((*commands)[end].kind == fl::SimCommand::Kind::Until &&
                                            !(*commands)[end].match.empty() &&
                                            (*commands)[end].match[0].second == "3"))
            ++end;
        commands->resize(std::min(end + 1, commands->size()));
        fl::SimRunner::Hooks hooks;
        hooks.tileCenter = [this](int column, int row) { return _gameTrace->Board().TileCenter(column, row); };
        fl::SimRunner runner(_runtime, _backend, *_trace, &_store, hooks);
        _ok = runner.Run(*commands) == fl::SimRunner::EXIT_DONE;
    }
    bool Ok() const { return _ok; }
    void Draw() {
        _renderer->Draw(_runtime.ActiveScene(), _runtime.GetScreen().Size());
        glFinish();
    }
    const fl::Renderer::Stats& Stats() const { return _renderer->LastStats(); }
    void Present() { _window->SwapBuffers(); }

private:
    std::unique_ptr<fl::GlfwWindow> _window;
    fl::Runtime _runtime;
    fl::HeadlessBackend _backend{_runtime, 1.f / 60.f, 1};
    fl::MemoryPreferenceStore _store;
    fl::RecordingUrlOpener _urls;
    std::unique_ptr<fl::Renderer> _renderer;
    std::unique_ptr<fl::ProjectSettings> _settings;
    std::unique_ptr<fl::GameBootstrap> _game;
    std::unique_ptr<fl::Trace> _trace;
    std::unique_ptr<fl::GameTrace> _gameTrace;
    bool _ok = false;
};

// Scene reading, batching and every GL call of one frame, finished on the GPU (here: the CPU).
void BM_RenderBusiestLevelFrame(benchmark::State& state) {
    BusyBoard board(static_cast<int>(state.range(0)));
    if (!board.Ok()) {
        state.SkipWithError("no GL window (a display is needed) or the level did not start");
        return;
    }
    board.Draw();  // warm: textures uploaded, buffers sized
    for (auto _ : state) board.Draw();
    board.Present();
    state.counters["draw_calls"] = board.Stats().drawCalls;
    state.counters["meshes"] = static_cast<double>(board.Stats().meshes);
    state.counters["quads"] = static_cast<double>(board.Stats().quads);
}
BENCHMARK(BM_RenderBusiestLevelFrame)->Arg(0)->Arg(4)->ArgName("samples")->Unit(benchmark::kMillisecond);

}  // namespace
