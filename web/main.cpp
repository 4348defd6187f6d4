// The browser build's entry: starts the game once the page has the wasm and the packed content,
// then runs one game frame per animation frame. The fl_web_* functions are what the page calls
// (web/page.js): layout, pointer, save on hide, and the test hook behind window.ferryline.
#include <memory>
#include <string>

#include <emscripten/emscripten.h>

#include "WebGame.h"
#include "platform/io/Log.h"

namespace {

std::unique_ptr<fl::WebGame> g_game;
std::string g_answer;  // the last text answered to the page; read at once by the caller

// The log goes to the browser console, each level to its own console call.
EM_JS(void, fl_console, (int level, const char* text), {
    const line = UTF8ToString(text);
    if (level === 2) console.error(line);
    else if (level === 1) console.warn(line);
    else console.log(line);
});

EM_JS(void, fl_page_started, (int ok), {
    if (Module.flStarted) Module.flStarted(ok !== 0);
});

void Frame() {
    g_game->Frame(emscripten_get_now() / 1000.0);
}

const char* Answer(std::string text) {
    g_answer = std::move(text);
    return g_answer.c_str();
}

const char* PointAnswer(const std::optional<fl::Vector2>& point) {
    if (!point) return Answer("null");
    return Answer("[" + std::to_string(point->x) + "," + std::to_string(point->y) + "]");
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void fl_web_layout(int width, int height, float top, float right, float bottom, float left) {
    if (g_game) g_game->SetLayout(width, height, top, right, bottom, left);
}

EMSCRIPTEN_KEEPALIVE void fl_web_pointer(int action, float x, float y) {
    if (g_game) g_game->Pointer(action, x, y);
}

EMSCRIPTEN_KEEPALIVE void fl_web_save() {
    if (g_game) g_game->Save();
}

EMSCRIPTEN_KEEPALIVE const char* fl_web_state() {
    return g_game ? Answer(g_game->StateJson()) : Answer("null");
}

EMSCRIPTEN_KEEPALIVE const char* fl_web_tile_center(int column, int row) {
    return g_game ? PointAnswer(g_game->TileCenter(column, row)) : Answer("null");
}

EMSCRIPTEN_KEEPALIVE const char* fl_web_button_center(const char* window, const char* field) {
    return g_game ? PointAnswer(g_game->ButtonCenter(window, field)) : Answer("null");
}

EMSCRIPTEN_KEEPALIVE void fl_web_check_connection(int timeoutMs) {
    if (g_game) g_game->CheckConnection(timeoutMs);
}

EMSCRIPTEN_KEEPALIVE int fl_web_count(const char* event, const char* field, const char* value) {
    return g_game ? g_game->Count(event, field, value) : 0;
}

}  // extern "C"

int main() {
    fl::Log::SetStderrEnabled(false);
    fl::Log::AddSink([](fl::LogLevel level, std::string_view text) {
        fl_console(static_cast<int>(level), std::string(text).c_str());
    });
    g_game = std::make_unique<fl::WebGame>();
    const bool ok = g_game->Start();
    fl_page_started(ok ? 1 : 0);
    if (!ok) return 1;
    // Frames follow the page's animation frames; main returns and the runtime stays alive.
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
