#pragma once

namespace fl {

// The frame clock. The backend advances it once per frame with the raw frame delta; game time
// is that delta scaled by TimeScale, unscaled time ignores the scale (window transitions use it).
class Time {
public:
    float DeltaTime() const { return _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    float TimeScale() const { return _timeScale; }
    // Negative scales make no sense for a clock; they are treated as a full stop.
    void SetTimeScale(float scale) { _timeScale = scale > 0.f ? scale : 0.f; }
    float TimeSinceStart() const { return _time; }
    float UnscaledTimeSinceStart() const { return _unscaledTime; }
    long FrameCount() const { return _frameCount; }

    void Advance(float rawDelta) {
        if (!(rawDelta > 0.f)) rawDelta = 0.f;
        _unscaledDeltaTime = rawDelta;
        _deltaTime = rawDelta * _timeScale;
        _unscaledTime += _unscaledDeltaTime;
        _time += _deltaTime;
        ++_frameCount;
    }

private:
    float _deltaTime = 0.f;
    float _unscaledDeltaTime = 0.f;
    float _timeScale = 1.f;
    float _time = 0.f;
    float _unscaledTime = 0.f;
    long _frameCount = 0;
};

}  // namespace fl
