#pragma once

namespace fl {

// Turns wall-clock timestamps into frame deltas. After a stall (a dragged window, a breakpoint,
// a slow disk) one frame advances the game by at most MAX_DELTA, so nothing jumps or tunnels.
class FrameClock {
public:
    static constexpr float MAX_DELTA = 0.1f;
    static constexpr float MIN_DELTA = 0.f;

    // Seconds since the previous call (0 on the first), clamped to [MIN_DELTA, MAX_DELTA].
    float Tick(double nowSeconds);

private:
    double _last = 0.0;
    bool _started = false;
};

}  // namespace fl
