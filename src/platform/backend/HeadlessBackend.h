#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/Runtime.h"
#include "platform/backend/FrameBackend.h"

namespace fl {

// Runs frames without a window: fixed delta, scripted input, nothing drawn. Given the same
// seed and script the run is the same every time.
class HeadlessBackend final : public FrameBackend {
public:
    explicit HeadlessBackend(Runtime& runtime, float fixedDelta = 1.f / 60.f, uint32_t seed = 0);

    float FixedDelta() const override { return _fixedDelta; }
    uint32_t Seed() const { return _seed; }
    long FramesRun() const override { return _framesRun; }

    // Scripted input: applied at the start of the given frame (0 = the next frame to run).
    void AtFrame(long frame, std::function<void(Input&)> action) override;

    void RunFrame() override;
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
