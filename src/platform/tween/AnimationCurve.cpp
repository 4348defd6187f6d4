/*
 * Keeps keys in time order and evaluates the cubic between the two that surround a requested time.
 * The list constructor, and the factories through it, add keys one by one with AddKey, so Evaluate
 * can rely on sorted keys for its binary search whatever order they came in.
 */
#include "platform/tween/AnimationCurve.h"

#include <algorithm>

namespace fl {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
    for (const Keyframe& key : keys)
        AddKey(key);
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve{{timeStart, valueStart, 0.0f, 0.0f}, {timeEnd, valueEnd, 0.0f, 0.0f}};
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    float span = timeEnd - timeStart;
    // Two points at the same time have no slope, so zero stands in for the division. From (0, 10)
    // to (2, 20) the slope is 5.
    float slope = span != 0.0f ? (valueEnd - valueStart) / span : 0.0f;
    return AnimationCurve{{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}};
}

size_t AnimationCurve::AddKey(Keyframe key) {
    auto at = std::upper_bound(_keys.begin(), _keys.end(), key.time,
                               [](float time, const Keyframe& k) { return time < k.time; });
    auto index = static_cast<size_t>(at - _keys.begin());
    _keys.insert(at, key);
    return index;
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty())
        return 0.0f;
    if (time <= _keys.front().time)
        return _keys.front().value;
    // Past these two returns a key exists on each side of time, so both next - 1 and next can be
    // read.
    if (time >= _keys.back().time)
        return _keys.back().value;

    // First key strictly after time; the one before it starts the segment.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    float span = b.time - a.time;
    if (span <= 0.0f)
        return b.value;

    float s = (time - a.time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    // h00 and h01 weigh the values and add up to 1; h10 and h11 weigh the tangents. At s = 0.5
    // they are 0.5, 0.125, 0.5 and -0.125 in the order h00, h10, h01, h11.
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    // Tangents are per unit of time, so they scale with the segment's length.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace fl
