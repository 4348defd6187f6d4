/*
 * Hosts the game in a browser page: opens a WebGL 2 canvas, builds the renderer, the app and the
 * game on it, then advances one frame per call and answers questions about its state. Start has to
 * run first; methods check the pointers they use, which may be null before Start or after it
 * failed. SetLayout only stores what the page reports, and ApplyLayout carries it to the canvas
 * and the screen, from Start and from within a frame. The page counts y from the top and the
 * screen from the bottom, so points are flipped on the way in and out.
 */
#include "WebGame.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include "content/ContentFolder.h"
#include "content/GameResources.h"
#include "content/ProjectSettings.h"
#include "core/GameSystem.h"
#include "platform/io/Log.h"
#include "platform/render/Camera.h"
#include "save/SaveSystem.h"
#include "services/connectivity/ConnectionSystem.h"
#include "sim/SimRunner.h"

namespace fl {
namespace {

// Where the build packs content/ in the page's file system.
constexpr const char* CONTENT_ROOT = "/content";

// The page never scrolls; this canvas is the whole window of the game.
GlfwWindow::Options WindowOptions() {
    GlfwWindow::Options options;
    options.title = "Ferryline";
    options.vsync = true;  // the browser paces frames with the display anyway
    options.samples = 4;
    return options;
}

const char* StateName(GameSystem::GameState state) {
    switch (state) {
        case GameSystem::GameState::Loading:
            return "Loading";
        case GameSystem::GameState::Play:
            return "Play";
        case GameSystem::GameState::Pause:
            return "Pause";
    }
    return "Loading";
}

// Asks the page for the canvas's size and safe area now (it answers through fl_web_layout).
EM_JS(void, fl_page_layout, (), {
    if (Module.flLayout) Module.flLayout();
});

// Tells the page a moment of start-up has come ("first-frame", "play"): it times them.
EM_JS(void, fl_page_event, (const char* name), {
    if (Module.flEvent) Module.flEvent(UTF8ToString(name));
});

}  // namespace

// The callback gives the trace the current frame number and unscaled time; it holds `this`, so the
// object must stay at the same address.
WebGame::WebGame()
    : _trace(nullptr, [this] {
          return std::pair<long, double>{_frames, _runtime.GetTime().UnscaledTimeSinceStart()};
      }) {
    // The hook only ever asks about these; nothing else needs keeping for a whole session.
    _trace.KeepEvents(std::set<std::string>{"train_stopped", "window_opened", "game_event", "level_loaded", "saved"});
}

WebGame::~WebGame() = default;

// Stops at the first failure with a log line and false, without undoing earlier steps: if
// LoadContent fails, `_window`, `_renderer`, `_app` and `_game` stay set.
bool WebGame::Start() {
    ContentFolder::SetRoot(CONTENT_ROOT);
    _settings = ProjectSettings::LoadFromContent();
    if (!_settings) {
        Log::Error("Cannot read the project settings under " + ContentFolder::Root().string());
        return false;
    }
    std::string error;
    _window = GlfwWindow::Open(WindowOptions(), error);
    if (!_window) {
        Log::Error("No WebGL 2 canvas: " + error);
        return false;
    }
    // The page's pointer events are the input (one active pointer); GLFW's own mouse and touch
    // handlers would see a second finger as the same mouse.
    _window->SetDevicesIgnored(true);
    _renderer = std::make_unique<Renderer>(ContentFolder::Root() / "sprites", [](std::string_view name) {
        return GameResources::Instance().GetSprite(name);
    });
    if (!_renderer->Init(error)) {
        Log::Error("No usable WebGL 2 context: " + error);
        return false;
    }
    // Asked for before the app is built, so that it can start with the page's real size. While the
    // stored width is below 1, ApplyLayout changes nothing.
    fl_page_layout();
    ApplyLayout();
    _app = std::make_unique<App>(_runtime, *_window, *_renderer);
    _game = std::make_unique<GameBootstrap>(_runtime, _store, &_urlOpener);
    auto http = std::make_unique<FetchHttpClient>();
    // A plain pointer is kept for CheckConnection while the game takes ownership, so it is valid
    // only as long as the game holds this client.
    _http = http.get();
    _game->SetHttpClient(std::move(http));
    if (!_game->LoadContent()) {
        Log::Error("Cannot read the content under " + ContentFolder::Root().string());
        return false;
    }
    const bool started = _game->Start(*_settings, [this](Container& container) {
        _gameTrace = std::make_unique<GameTrace>(_trace, container);
    });
    if (!started) {
        Log::Error("The game scene could not be built (see the log above)");
        return false;
    }
    return true;
}

void WebGame::Frame(double nowSeconds) {
    if (!_app) return;
    const float delta = _clock.Tick(nowSeconds);
    const double started = emscripten_get_now();
    _app->Frame(delta, [this] { ApplyLayout(); });
    // A ring of the latest timings: the slot is the frame number modulo the size, taken before the
    // counter goes up, so the first frame fills slot 0 and later ones overwrite the oldest.
    _frameMs[static_cast<size_t>(_frames) % _frameMs.size()] = emscripten_get_now() - started;
    ++_frames;
    if (_frames == 1) fl_page_event("first-frame");
    // Polled until play is first reached, so a later pause and resume does not send the event
    // again.
    if (!_playing) {
        auto* game = _game ? _game->GetContainer().TryResolve<GameSystem>() : nullptr;
        if (game && game->State() == GameSystem::GameState::Play) {
            _playing = true;
            fl_page_event("play");
        }
    }
}

void WebGame::SetLayout(int width, int height, float insetTop, float insetRight, float insetBottom, float insetLeft) {
    if (width < 1 || height < 1) return;  // a hidden or collapsed canvas keeps the last size
    _layout = {width, height, insetTop, insetRight, insetBottom, insetLeft};
    _layoutChanged = true;
}

void WebGame::ApplyLayout() {
    if (!_window || _layout.width < 1) return;
    const Vector2 size = _window->FramebufferSize();
    if (static_cast<int>(size.x) != _layout.width || static_cast<int>(size.y) != _layout.height) {
        // In the browser the framebuffer is the canvas: this takes effect at once, nothing to wait for.
        _window->ResizeFramebuffer(_layout.width, _layout.height);
    }
    Screen& screen = _runtime.GetScreen();
    // A changed size raises the flag as well, so the safe area is worked out afresh even when
    // SetLayout did not raise it.
    if (screen.Width() != static_cast<float>(_layout.width) || screen.Height() != static_cast<float>(_layout.height)) {
        screen.SetSize(static_cast<float>(_layout.width), static_cast<float>(_layout.height));
        _layoutChanged = true;
    }
    if (!_layoutChanged) return;
    _layoutChanged = false;
    // The screen's origin is the bottom-left corner.
    const float width = std::fmax(1.f, static_cast<float>(_layout.width) - _layout.left - _layout.right);
    const float height = std::fmax(1.f, static_cast<float>(_layout.height) - _layout.top - _layout.bottom);
    // With 1080 x 1920 and insets of 60 at the top and 40 at the bottom, the area is 1080 x 1820
    // starting at y = 40. Insets larger than the canvas still leave a side of 1.
    screen.SetSafeArea(Rect(_layout.left, _layout.bottom, width, height));
}

// Only action 0 is counted as a press. The page's y runs downwards: with a framebuffer 1920 high,
// y = 100 is passed on as 1820.
void WebGame::Pointer(int action, float x, float y) {
    if (!_window) return;
    const Vector2 size = _window->FramebufferSize();
    if (action == 0) ++_pointerDowns;
    _window->InjectPointer(action, Vector2{x, size.y - y});
}

void WebGame::Save() {
    if (!_game) return;
    // The game's save goes first, so that what it puts into `_store` is part of what the store
    // then saves.
    if (auto* save = _game->GetContainer().TryResolve<SaveSystem>()) save->Save();
    _store.Save();
}

// The reverse of the flip in Pointer: on a screen 1920 high, 1820 becomes 100.
Vector2 WebGame::FromScreen(Vector2 screenPoint) {
    return {screenPoint.x, _runtime.GetScreen().Height() - screenPoint.y};
}

std::string WebGame::StateJson() {
    nlohmann::json state = nlohmann::json::object();
    if (_gameTrace) _gameTrace->FillState(state);
    if (_game) {
        auto* game = _game->GetContainer().TryResolve<GameSystem>();
        state["game_state"] = game ? StateName(game->State()) : "Loading";
    } else {
        state["game_state"] = nullptr;
    }
    state["frames"] = _frames;
    state["pointer_downs"] = _pointerDowns;
    // The wasm's own time per frame (logic and the GL calls, not the browser's drawing), median of
    // the recent frames: what the benchmark reads.
    std::vector<double> recent(_frameMs.begin(), _frameMs.begin() + std::min<long>(_frames, static_cast<long>(_frameMs.size())));
    // Before the ring is full only its first `_frames` slots hold timings. For an even count the
    // upper of the two middle values is taken: index 2 of 4.
    std::sort(recent.begin(), recent.end());
    state["frame_ms_median"] = recent.empty() ? 0.0 : recent[recent.size() / 2];
    state["screen"] = {_runtime.GetScreen().Width(), _runtime.GetScreen().Height()};
    const Rect safe = _runtime.GetScreen().SafeArea();
    state["safe_area"] = {safe.x, safe.y, safe.width, safe.height};
    if (_listeningToConnection) {
        auto* connection = _game ? _game->GetContainer().TryResolve<ConnectionSystem>() : nullptr;
        state["connection"] = {
            {"answers", _connectionAnswers},
            {"connected", _connected ? nlohmann::json(*_connected) : nlohmann::json(nullptr)},
            {"server_time_ms", connection ? connection->ServerTime().time_since_epoch().count() : 0}};
    }
    // One compact line; invalid UTF-8 is replaced instead of making dump throw.
    return state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<Vector2> WebGame::TileCenter(int column, int row) {
    if (!_gameTrace) return std::nullopt;
    const std::optional<Vector3> center = _gameTrace->Board().TileCenter(column, row);
    const Camera* camera = SimRunner::RenderCamera(_runtime.ActiveScene());
    if (!center || !camera) return std::nullopt;
    const Vector3 projected = camera->WorldToScreenPoint(*center);
    // Written as a negation so that a NaN depth is refused too, along with points nearer than the
    // near plane or behind the camera.
    if (!(projected.z >= camera->NearClipPlane())) return std::nullopt;
    return FromScreen({projected.x, projected.y});
}

std::optional<Vector2> WebGame::ButtonCenter(const std::string& window, const std::string& field) {
    const std::optional<Vector2> point = SimRunner::FindButton(_runtime.ActiveScene(), window, field);
    if (!point) return std::nullopt;
    return FromScreen(*point);
}

// Find returns the index of the next match from a start position, or a negative number. With
// matches at 3 and 8 the searches start at 0, 4 and 9, and the result is 2. An empty `field`
// counts by event name alone and ignores `value`.
int WebGame::Count(const std::string& event, const std::string& field, const std::string& value) const {
    std::vector<std::pair<std::string, std::string>> match;
    if (!field.empty()) match.emplace_back(field, value);
    int count = 0;
    for (long at = _trace.Find(event, match, 0); at >= 0; at = _trace.Find(event, match, static_cast<size_t>(at) + 1))
        ++count;
    return count;
}

void WebGame::CheckConnection(int timeoutMs) {
    auto* connection = _game ? _game->GetContainer().TryResolve<ConnectionSystem>() : nullptr;
    if (!connection || !_http) return;
    // Subscribed once only; a second listener would count an answer twice. The flag also makes
    // StateJson include the connection part.
    if (!_listeningToConnection) {
        connection->Connected.Add({this, [this](bool connected) {
                                       ++_connectionAnswers;
                                       _connected = connected;
                                   }});
        _listeningToConnection = true;
    }
    _http->SetTimeout(std::chrono::milliseconds(timeoutMs));
    connection->RunCheckConnection(true);
}

}  // namespace fl
