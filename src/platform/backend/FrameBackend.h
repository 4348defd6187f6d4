#pragma once

#include <functional>

#include "platform/input/Input.h"

namespace fl {

// Whatever runs a game's frames for a script: the headless backend or a window. Scripted input is
// handed to the frame it belongs to, so a script plays the same way on either.
class FrameBackend {
public:
    virtual ~FrameBackend() = default;

    // The game time of one scripted frame; scripts turn seconds into frames with it.
    virtual float FixedDelta() const = 0;
    virtual long FramesRun() const = 0;
    // Scripted input: applied at the start of the given frame (0 = the first frame run).
    virtual void AtFrame(long frame, std::function<void(Input&)> action) = 0;
    virtual void RunFrame() = 0;

    // Input for the next frame.
    void Next(std::function<void(Input&)> action) { AtFrame(FramesRun(), std::move(action)); }
    void RunFrames(long count) {
        for (long i = 0; i < count; ++i)
            RunFrame();
    }
};

}  // namespace fl
