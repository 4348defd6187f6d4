/*
 * Samples a track's keys at a given time and works out how long a clip runs.
 */
#include "platform/ui/AnimationClip.h"

#include <algorithm>

#include "platform/math/Mathf.h"

namespace fl {

float AnimationTrack::Evaluate(float time) const {
    if (Keys.empty()) return 0.f;
    if (time <= Keys.front().Time) return Keys.front().Value;
    for (size_t i = 1; i < Keys.size(); ++i) {
        const AnimationKey& from = Keys[i - 1];
        const AnimationKey& to = Keys[i];
        // Finds the first key at or past the time, which relies on keys being in ascending time
        // order.
        if (time > to.Time) continue;
        const float span = to.Time - from.Time;
        // Keys (1, 10) and (3, 20) give 15 at time 2.
        return span > 0.f ? Mathf::LerpUnclamped(from.Value, to.Value, (time - from.Time) / span) : to.Value;
    }
    return Keys.back().Value;
}

float AnimationClip::Duration() const {
    // A set Length wins even when keys lie beyond it.
    if (Length > 0.f) return Length;
    float end = 0.f;
    for (const auto& track : Tracks) {
        for (const auto& key : track.Keys) end = std::max(end, key.Time);
    }
    for (const auto& step : Steps) end = std::max(end, step.Time);
    return end;
}

}  // namespace fl
