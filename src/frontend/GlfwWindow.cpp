/*
 * Opens the GLFW window and its GL context, then carries window events to the game. PollEvents
 * makes GLFW run the static callbacks, which find their object through the window's user pointer;
 * pointer events pass through Pointer and ToFramebuffer into the Input's queue, keys through
 * InjectKey, and focus changes through Foreground to the handler. Scripted events join at the
 * Inject methods, past the check that drops real devices. The destructor shuts GLFW down, so the
 * window must outlive its users.
 */
#include "frontend/GlfwWindow.h"

#include <chrono>
#include <cstring>
#include <vector>

#include "frontend/GlApi.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

namespace fl {
namespace {

// The last error GLFW reported, kept so that Open can add it to its own message.
std::string g_glfwError;

void OnGlfwError(int, const char* description) {
    g_glfwError = description ? description : "unknown error";
}

GlfwWindow* Owner(GLFWwindow* window) {
    return static_cast<GlfwWindow*>(glfwGetWindowUserPointer(window));
}

}  // namespace

std::unique_ptr<GlfwWindow> GlfwWindow::Open(const Options& options, std::string& error) {
    glfwSetErrorCallback(OnGlfwError);
    if (!glfwInit()) {
        error = "no display for a window (" + g_glfwError + ")";
        return nullptr;
    }
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
#ifndef __EMSCRIPTEN__
    // EGL works alike on X11, Wayland and under Xvfb with Mesa's software renderer.
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
#endif
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    glfwWindowHint(GLFW_SAMPLES, options.samples);
    GLFWwindow* window =
        glfwCreateWindow(options.width, options.height, options.title.c_str(), nullptr, nullptr);
    if (!window) {
        error = "no OpenGL ES 3.0 context could be created (" + g_glfwError + ")";
        // No GlfwWindow exists yet to do it, so GLFW is shut down here by hand; after a failed
        // glfwInit there is nothing to shut down.
        glfwTerminate();
        return nullptr;
    }
    glfwMakeContextCurrent(window);
    glfwSwapInterval(options.vsync ? 1 : 0);
    std::unique_ptr<GlfwWindow> owner(new GlfwWindow(window));
    // The callbacks get only the GLFW handle, so the object's address is stored in it; moving the
    // unique_ptr later does not change that address.
    glfwSetWindowUserPointer(window, owner.get());
    glfwSetCursorPosCallback(window, OnCursor);
    glfwSetMouseButtonCallback(window, OnButton);
    glfwSetKeyCallback(window, OnKey);
    glfwSetWindowFocusCallback(window, OnFocus);
    glfwSetWindowIconifyCallback(window, OnIconify);
    // A high-DPI screen gives more pixels than window units: ask again in pixels.
    const Vector2 size = owner->FramebufferSize();
    if (static_cast<int>(size.x) != options.width || static_cast<int>(size.y) != options.height) {
        // A refused size is accepted: the window is returned at whatever size it got. Events
        // polled while waiting reach no Input or focus handler, as none is set yet.
        owner->ResizeFramebuffer(options.width, options.height);
    }
    return owner;
}

GlfwWindow::~GlfwWindow() {
    glfwDestroyWindow(_window);
    glfwTerminate();
}

double GlfwWindow::Time() {
    return glfwGetTime();
}
bool GlfwWindow::ShouldClose() const {
    return glfwWindowShouldClose(_window);
}
void GlfwWindow::RequestClose() {
    glfwSetWindowShouldClose(_window, GLFW_TRUE);
}
void GlfwWindow::PollEvents() {
    glfwPollEvents();
}
void GlfwWindow::SwapBuffers() {
    glfwSwapBuffers(_window);
}

Vector2 GlfwWindow::FramebufferSize() const {
    int width = 0, height = 0;
    glfwGetFramebufferSize(_window, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

bool GlfwWindow::ResizeFramebuffer(int width, int height) {
    int windowWidth = 0, windowHeight = 0, pixelWidth = 0, pixelHeight = 0;
    glfwGetWindowSize(_window, &windowWidth, &windowHeight);
    glfwGetFramebufferSize(_window, &pixelWidth, &pixelHeight);
    // Pixels per window unit, or 1 while either size is zero. At scale 1.5 a width of 541 pixels
    // gives 360.67, and the added 0.5 rounds it to 361 units.
    const double scaleX =
        windowWidth > 0 && pixelWidth > 0 ? static_cast<double>(pixelWidth) / windowWidth : 1.0;
    const double scaleY =
        windowHeight > 0 && pixelHeight > 0 ? static_cast<double>(pixelHeight) / windowHeight : 1.0;
    glfwSetWindowSize(_window, static_cast<int>(width / scaleX + 0.5),
                      static_cast<int>(height / scaleY + 0.5));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    // The window system may apply the size later or not at all, so events are pumped until the
    // size matches exactly or the second is over; callbacks can run meanwhile.
    while (std::chrono::steady_clock::now() < deadline) {
        glfwPollEvents();
        const Vector2 size = FramebufferSize();
        if (static_cast<int>(size.x) == width && static_cast<int>(size.y) == height)
            return true;
        glfwWaitEventsTimeout(0.01);
    }
    return false;
}

Vector2 GlfwWindow::ToFramebuffer(double x, double y) const {
    int windowWidth = 0, windowHeight = 0;
    glfwGetWindowSize(_window, &windowWidth, &windowHeight);
    const Vector2 pixels = FramebufferSize();
    const double sx = windowWidth > 0 ? pixels.x / windowWidth : 1.0;
    const double sy = windowHeight > 0 ? pixels.y / windowHeight : 1.0;
    // With a 540 by 960 window on 1080 by 1920 pixels, the point (100, 200) becomes (200, 1920 -
    // 400) = (200, 1520).
    return {static_cast<float>(x * sx), static_cast<float>(pixels.y - y * sy)};
}

// The inverse of ToFramebuffer: in a 540 by 960 window on 1080 by 1920 pixels, (200, 1520) goes
// back to (100, 200).
Vector2 GlfwWindow::ToWindow(Vector2 point) const {
    int windowWidth = 0, windowHeight = 0;
    glfwGetWindowSize(_window, &windowWidth, &windowHeight);
    const Vector2 pixels = FramebufferSize();
    const double sx = pixels.x > 0 ? windowWidth / pixels.x : 1.0;
    const double sy = pixels.y > 0 ? windowHeight / pixels.y : 1.0;
    return {static_cast<float>(point.x * sx), static_cast<float>((pixels.y - point.y) * sy)};
}

void GlfwWindow::Pointer(int action, double windowX, double windowY) {
    if (!_input)
        return;
    const Vector2 at = ToFramebuffer(windowX, windowY);
    if (action == 0) {
        _pointerHeld = true;
        _input->QueuePointerDown(at);
    } else if (action == 2) {
        _pointerHeld = false;
        _input->QueuePointerUp(at);
    } else {
        _input->QueuePointerMove(at);
    }
}

void GlfwWindow::InjectPointer(int action, Vector2 framebufferPoint) {
    const Vector2 window = ToWindow(framebufferPoint);
    Pointer(action, window.x, window.y);
}

void GlfwWindow::InjectKey(KeyCode key) {
    if (_input && key != KeyCode::None)
        _input->QueueKeyDown(key);
}

void GlfwWindow::OnCursor(GLFWwindow* window, double x, double y) {
    GlfwWindow* self = Owner(window);
    if (self && !self->_devicesIgnored)
        self->Pointer(1, x, y);
}

void GlfwWindow::OnButton(GLFWwindow* window, int button, int action, int) {
    GlfwWindow* self = Owner(window);
    if (!self || self->_devicesIgnored || button != GLFW_MOUSE_BUTTON_LEFT)
        return;
    double x = 0, y = 0;
    glfwGetCursorPos(window, &x, &y);
    if (action == GLFW_PRESS)
        self->Pointer(0, x, y);
    // A release counts only after a press that is still held. Foreground clears the flag in the
    // background, so a button let go after the focus was lost queues no second up.
    if (action == GLFW_RELEASE && self->_pointerHeld)
        self->Pointer(2, x, y);
}

void GlfwWindow::OnKey(GLFWwindow* window, int key, int, int action, int) {
    GlfwWindow* self = Owner(window);
    // Only GLFW_PRESS passes, so the repeats of a held key queue nothing.
    if (!self || self->_devicesIgnored || action != GLFW_PRESS)
        return;
    self->InjectKey(KeyFromGlfw(key));
}

// Focus and minimising arrive as separate events, so each callback passes its new value with the
// stored other one.
void GlfwWindow::OnFocus(GLFWwindow* window, int focused) {
    if (GlfwWindow* self = Owner(window))
        self->Foreground(focused == GLFW_TRUE, self->_iconified);
}

void GlfwWindow::OnIconify(GLFWwindow* window, int iconified) {
    if (GlfwWindow* self = Owner(window))
        self->Foreground(self->_focused, iconified == GLFW_TRUE);
}

void GlfwWindow::Foreground(bool focused, bool iconified) {
    // Both flags are stored even while devices are ignored, so that the next real event is
    // combined with the current state.
    _focused = focused;
    _iconified = iconified;
    if (_devicesIgnored)
        return;
    // The game lets go of a held pointer when it loses focus; the mouse's later release is not
    // a second one.
    const bool foreground = focused && !iconified;
    if (!foreground)
        _pointerHeld = false;
    if (_onFocus)
        _onFocus(foreground);
}

KeyCode GlfwWindow::KeyFromGlfw(int glfwKey) {
    switch (glfwKey) {
        case GLFW_KEY_A:
            return KeyCode::A;
        case GLFW_KEY_D:
            return KeyCode::D;
        case GLFW_KEY_P:
            return KeyCode::P;
        case GLFW_KEY_S:
            return KeyCode::S;
        case GLFW_KEY_W:
            return KeyCode::W;
        case GLFW_KEY_SPACE:
            return KeyCode::Space;
        case GLFW_KEY_ESCAPE:
            return KeyCode::Escape;
        case GLFW_KEY_ENTER:
            return KeyCode::Return;
        case GLFW_KEY_F11:
            return KeyCode::F11;
        case GLFW_KEY_F12:
            return KeyCode::F12;
        default:
            return KeyCode::None;
    }
}

// Reads the buffer being drawn, so call it before SwapBuffers; after a swap its contents are
// undefined.
bool GlfwWindow::ReadPixels(std::vector<unsigned char>& rgba, int& width, int& height) const {
    const Vector2 size = FramebufferSize();
    width = static_cast<int>(size.x);
    height = static_cast<int>(size.y);
    if (width <= 0 || height <= 0)
        return false;
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<unsigned char> bottomUp(row * static_cast<size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    rgba.resize(bottomUp.size());
    for (int y = 0; y < height; ++y) {
        // GL gives the bottom row first: at height 960, output row 0 is taken from row 959.
        std::memcpy(rgba.data() + static_cast<size_t>(y) * row,
                    bottomUp.data() + static_cast<size_t>(height - 1 - y) * row, row);
    }
    // An error still pending from an earlier GL call also gives false, with rgba resized all the
    // same.
    return glGetError() == GL_NO_ERROR;
}

}  // namespace fl
