#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/Runtime.h"

namespace fl {

// Runs frames without a window: fixed delta, scripted input, nothing drawn. Given the same
// seed and script the run is the same every time.
class HeadlessBackend {
public:
    explicit HeadlessBackend(Runtime& runtime, float fixedDelta = 1.f / 60.f, uint32_t seed = 0);

    float FixedDelta() const { return _fixedDelta; }
    uint32_t Seed() const { return _seed; }
    long FramesRun() const { return _framesRun; }

    // Scripted input: applied at the start of the given frame (0 = the next frame to run).
    void AtFrame(long frame, std::function<void(Input&)> action);
    // Input for the next frame.
    void Next(std::function<void(Input&)> action) { AtFrame(_framesRun, std::move(action)); }

    void RunFrame();
    void RunFrames(long count);
    // As many frames as fit in `seconds` of raw (unscaled) time, at least one for a positive value.
    long RunSeconds(float seconds);

private:
    Runtime& _runtime;
    float _fixedDelta;
    uint32_t _seed;
    long _framesRun = 0;
    std::multimap<long, std::function<void(Input&)>> _script;
};

}  // namespace fl
