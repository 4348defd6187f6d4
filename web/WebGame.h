#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "content/ProjectSettings.h"
#include "frontend/App.h"
#include "frontend/FrameClock.h"
#include "frontend/GlfwWindow.h"
#include "frontend/Renderer.h"
#include "game/GameBootstrap.h"
#include "platform/Runtime.h"
#include "platform/math/Vector2.h"
#include "platform/web/BrowserPreferenceStore.h"
#include "platform/web/BrowserUrlOpener.h"
#include "platform/web/FetchHttpClient.h"
#include "sim/GameTrace.h"
#include "sim/Trace.h"

namespace fl {

// The game in a browser tab: the desktop app's window, renderer and frame over WebGL 2, the
// store in the page's storage, HTTP through fetch (the platform's client in this build). The page owns the canvas's size and the
// pointer; it tells the game through the calls below (main.cpp exports them to the page).
class WebGame {
public:
    WebGame();
    ~WebGame();
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    // Opens the window and starts the game. False after a log line when it cannot run.
    bool Start();
    // One animation frame of the page, at `nowSeconds` of wall-clock time.
    void Frame(double nowSeconds);

    // The page's canvas in device pixels and its safe-area insets (device pixels from each edge).
    void SetLayout(int width, int height, float insetTop, float insetRight, float insetBottom, float insetLeft);
    // A pointer event in device pixels from the canvas's top-left corner: 0 down, 1 move, 2 up.
    void Pointer(int action, float x, float y);
    // Saves the game and the store now (the page is being hidden or closed).
    void Save();

    // Test hook: the game's state as JSON (the runner's dump line plus the game state, frame
    // count and screen), a tile centre or a window button's centre in device pixels from the
    // canvas's top-left, and how many times the trace has seen an event (with a field's value).
    std::string StateJson();
    std::optional<Vector2> TileCenter(int column, int row);
    std::optional<Vector2> ButtonCenter(const std::string& window, const std::string& field);
    int Count(const std::string& event, const std::string& field, const std::string& value) const;
    // Test hook: runs the game's connection check now (a fetch of the settings' Host) with the
    // given time-out. The state then shows "connection": how many answers came, the last one
    // (true, false, or null before the first) and the server time they set (ms since the epoch,
    // the browser's local time).
    void CheckConnection(int timeoutMs);

private:
    void ApplyLayout();
    Vector2 FromScreen(Vector2 screenPoint);

    Runtime _runtime;
    BrowserPreferenceStore _store;
    BrowserUrlOpener _urlOpener;
    std::unique_ptr<GlfwWindow> _window;
    std::unique_ptr<Renderer> _renderer;
    std::unique_ptr<App> _app;
    // The game reads its settings for as long as it runs, so they live as long as it does.
    std::unique_ptr<ProjectSettings> _settings;
    std::unique_ptr<GameBootstrap> _game;
    FetchHttpClient* _http = nullptr;  // owned by the game
    int _connectionAnswers = 0;
    std::optional<bool> _connected;
    bool _listeningToConnection = false;
    Trace _trace;
    std::unique_ptr<GameTrace> _gameTrace;
    FrameClock _clock;
    long _frames = 0;
    std::array<double, 120> _frameMs{};  // the wasm's time of the recent frames
    long _pointerDowns = 0;  // presses the page passed on
    bool _playing = false;  // the page has been told the game reached play

    struct Layout {
        int width = 0, height = 0;
        float top = 0.f, right = 0.f, bottom = 0.f, left = 0.f;
    };
    Layout _layout;
    bool _layoutChanged = false;
};

}  // namespace fl
