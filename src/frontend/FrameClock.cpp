#include "frontend/FrameClock.h"

namespace fl {

float FrameClock::Tick(double nowSeconds) {
    if (!_started) {
        _started = true;
        _last = nowSeconds;
        return 0.f;
    }
    double delta = nowSeconds - _last;
    _last = nowSeconds;
    if (!(delta > MIN_DELTA))
        return MIN_DELTA;  // a clock going backwards, or NaN
    return delta > MAX_DELTA ? MAX_DELTA : static_cast<float>(delta);
}

}  // namespace fl
