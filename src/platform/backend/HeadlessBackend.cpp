/*
 * Plays scripted input into a Runtime at a fixed delta: actions wait keyed by frame number and are
 * dropped once their frame has begun.
 */
#include "platform/backend/HeadlessBackend.h"

#include <cmath>

namespace fl {

HeadlessBackend::HeadlessBackend(Runtime& runtime, float fixedDelta, uint32_t seed)
    : _runtime(runtime), _fixedDelta(fixedDelta > 0.f ? fixedDelta : 1.f / 60.f), _seed(seed) {}

void HeadlessBackend::AtFrame(long frame, std::function<void(Input&)> action) {
    _script.emplace(frame, std::move(action));
}

void HeadlessBackend::RunFrame() {
    auto [first, last] = _script.equal_range(_framesRun);
    for (auto it = first; it != last; ++it) it->second(_runtime.GetInput());
    _script.erase(first, last);
    _runtime.SetPlaying(true);
    _runtime.RunFrame(_fixedDelta);
    ++_framesRun;
}

long HeadlessBackend::RunSeconds(float seconds) {
    if (!(seconds > 0.f)) return 0;
    // At a 1/60 delta, 0.5 seconds is 30 frames, while 0.001 rounds to 0 and becomes 1.
    const long frames = std::max(1L, std::lround(seconds / _fixedDelta));
    RunFrames(frames);
    return frames;
}

}  // namespace fl
