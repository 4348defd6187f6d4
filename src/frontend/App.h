#pragma once

#include <functional>
#include <vector>

#include "frontend/FrameClock.h"

namespace fl {

class GlfwWindow;
class Renderer;
class Runtime;

// One frame of a windowed game, the same on the desktop and in the browser: the window's events
// become Input, the Screen takes the framebuffer's size, the engine runs its frame, the renderer
// draws what the frame left, and the picture goes on screen.
class App {
public:
    App(Runtime& runtime, GlfwWindow& window, Renderer& renderer);

    // A frame timed by the wall clock (`nowSeconds`), its delta clamped after a stall.
    void Frame(double nowSeconds);
    // A frame of a given game time. `beforeFrame` runs once the window's events are in, just
    // before the engine's frame: where scripted input joins the real one. `afterDraw` runs
    // when the frame is drawn, before it goes on screen (where it can be read back).
    void Frame(float deltaSeconds, const std::function<void()>& beforeFrame,
               const std::function<void()>& afterDraw = {});

    // Draws the scene as it stands, without running a frame, and reads the picture back (RGBA,
    // top row first) before it goes on screen.
    bool Capture(std::vector<unsigned char>& rgba, int& width, int& height);

    long FramesDrawn() const { return _framesDrawn; }
    Renderer& GetRenderer() { return _renderer; }
    GlfwWindow& Window() { return _window; }

private:
    void FollowFramebuffer();

    Runtime& _runtime;
    GlfwWindow& _window;
    Renderer& _renderer;
    FrameClock _clock;
    long _framesDrawn = 0;
};

}  // namespace fl
