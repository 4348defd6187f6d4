#pragma once

#include <functional>
#include <map>

#include "platform/backend/FrameBackend.h"

namespace fl {

class App;
class Runtime;

// Runs a script's frames in a window: each frame is a real one (events, engine frame, drawing,
// swap) with a fixed game delta, so a script plays in the window exactly as it does headless.
class WindowBackend final : public FrameBackend {
public:
    WindowBackend(Runtime& runtime, App& app, float fixedDelta = 1.f / 60.f);

    float FixedDelta() const override { return _fixedDelta; }
    long FramesRun() const override { return _framesRun; }
    void AtFrame(long frame, std::function<void(Input&)> action) override;
    void RunFrame() override;
    // Runs after each frame is drawn, before it is shown.
    void SetAfterDraw(std::function<void()> afterDraw) { _afterDraw = std::move(afterDraw); }

private:
    Runtime& _runtime;
    App& _app;
    float _fixedDelta;
    long _framesRun = 0;
    std::multimap<long, std::function<void(Input&)>> _script;
    std::function<void()> _afterDraw;
};

}  // namespace fl
