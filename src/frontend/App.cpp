#include "frontend/App.h"

#include "frontend/GlfwWindow.h"
#include "frontend/Renderer.h"
#include "platform/Runtime.h"

namespace fl {

App::App(Runtime& runtime, GlfwWindow& window, Renderer& renderer)
    : _runtime(runtime), _window(window), _renderer(renderer) {
    _window.SetInput(&_runtime.GetInput());
    // Backgrounded, the game saves, schedules its reminder and lets go of the pointer.
    _window.SetFocusHandler([&runtime](bool focused) { runtime.SetFocused(focused); });
    FollowFramebuffer();
}

void App::FollowFramebuffer() {
    const Vector2 size = _window.FramebufferSize();
    Screen& screen = _runtime.GetScreen();
    // A minimised window reports zero pixels; the game keeps its last real size meanwhile.
    if (size.x >= 1.f && size.y >= 1.f && (size.x != screen.Width() || size.y != screen.Height())) {
        screen.SetSize(size.x, size.y);  // the desktop has no insets: the safe area is the whole window
    }
}

void App::Frame(double nowSeconds) {
    Frame(_clock.Tick(nowSeconds), {});
}

void App::Frame(float deltaSeconds, const std::function<void()>& beforeFrame,
                const std::function<void()>& afterDraw) {
    _window.PollEvents();
    FollowFramebuffer();
    if (beforeFrame)
        beforeFrame();
    _runtime.SetPlaying(true);
    _runtime.RunFrame(deltaSeconds);
    _renderer.Draw(_runtime.ActiveScene(), _runtime.GetScreen().Size());
    if (afterDraw)
        afterDraw();
    _window.SwapBuffers();
    ++_framesDrawn;
}

bool App::Capture(std::vector<unsigned char>& rgba, int& width, int& height) {
    FollowFramebuffer();
    _renderer.Draw(_runtime.ActiveScene(), _runtime.GetScreen().Size());
    const bool read = _window.ReadPixels(rgba, width, height);
    _window.SwapBuffers();
    return read;
}

}  // namespace fl
