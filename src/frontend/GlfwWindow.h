#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

struct GLFWwindow;

namespace fl {

// A GLFW window with an OpenGL ES 3.0 context (EGL on the desktop, WebGL 2 under Emscripten)
// that turns the mouse and keys into the engine's Input. Pointer positions become framebuffer
// pixels with the origin at the bottom-left, as the Screen reports them, so high-DPI windows
// and every size map the pointer onto what is drawn. One window per process.
class GlfwWindow {
public:
    struct Options {
        int width = 540;  // framebuffer pixels
        int height = 960;
        std::string title = "Ferryline";
        bool vsync = true;
        int samples = 4;  // multisampling smooths the edges of the board's shapes
    };

    // None, with `error` as one line, when no window or no GLES 3.0 context can be had.
    static std::unique_ptr<GlfwWindow> Open(const Options& options, std::string& error);
    ~GlfwWindow();
    GlfwWindow(const GlfwWindow&) = delete;
    GlfwWindow& operator=(const GlfwWindow&) = delete;

    // Input from the window goes here (none: dropped).
    void SetInput(Input* input) { _input = input; }
    // While set, the real mouse and keyboard (and the window's focus) are ignored: a script is
    // playing, and says itself when the app goes away.
    void SetDevicesIgnored(bool ignored) { _devicesIgnored = ignored; }
    // Told true / false when the window comes to the foreground / goes to the background (focus
    // lost or minimised).
    void SetFocusHandler(std::function<void(bool)> handler) { _onFocus = std::move(handler); }

    // Seconds since the window system started.
    static double Time();
    bool ShouldClose() const;
    void RequestClose();
    void PollEvents();
    void SwapBuffers();
    Vector2 FramebufferSize() const;
    // Asks for a framebuffer of that many pixels and waits (a second at most) until it has it.
    bool ResizeFramebuffer(int width, int height);

    // What the mouse does, in framebuffer pixels from the bottom-left: the path real events take,
    // also used by scripts so their pointer goes through the same conversion.
    void InjectPointer(int action, Vector2 framebufferPoint);  // 0 down, 1 move, 2 up
    void InjectKey(KeyCode key);

    // The current framebuffer as RGBA rows from the top down.
    bool ReadPixels(std::vector<unsigned char>& rgba, int& width, int& height) const;

    static KeyCode KeyFromGlfw(int glfwKey);

private:
    explicit GlfwWindow(GLFWwindow* window) : _window(window) {}
    static void OnCursor(GLFWwindow* window, double x, double y);
    static void OnButton(GLFWwindow* window, int button, int action, int mods);
    static void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods);
    static void OnFocus(GLFWwindow* window, int focused);
    static void OnIconify(GLFWwindow* window, int iconified);
    void Foreground(bool focused, bool iconified);
    // Window coordinates (top-left origin, screen units) to framebuffer pixels (bottom-left).
    Vector2 ToFramebuffer(double x, double y) const;
    Vector2 ToWindow(Vector2 framebufferPoint) const;
    void Pointer(int action, double windowX, double windowY);

    GLFWwindow* _window;
    Input* _input = nullptr;
    bool _devicesIgnored = false;
    bool _pointerHeld = false;
    bool _focused = true;
    bool _iconified = false;
    std::function<void(bool)> _onFocus;
};

}  // namespace fl
