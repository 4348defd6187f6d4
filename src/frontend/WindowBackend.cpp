/*
 * Drives the app one fixed-step frame at a time, running the scripted input actions due on each.
 */
#include "frontend/WindowBackend.h"

#include "frontend/App.h"
#include "platform/Runtime.h"

namespace fl {

WindowBackend::WindowBackend(Runtime& runtime, App& app, float fixedDelta)
    : _runtime(runtime), _app(app), _fixedDelta(fixedDelta > 0.f ? fixedDelta : 1.f / 60.f) {}

// Several actions may share a frame; they run in the order they were added.
void WindowBackend::AtFrame(long frame, std::function<void(Input&)> action) {
    _script.emplace(frame, std::move(action));
}

void WindowBackend::RunFrame() {
    _app.Frame(
        _fixedDelta,
        [this] {
            // Frames count from 0, and finished actions are dropped.
            auto [first, last] = _script.equal_range(_framesRun);
            for (auto it = first; it != last; ++it)
                it->second(_runtime.GetInput());
            _script.erase(first, last);
        },
        _afterDraw);
    ++_framesRun;
}

}  // namespace fl
