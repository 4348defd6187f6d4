#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/ui/AnimationClip.h"

namespace fl {

// Plays named clips on its object and the objects below it. Playing starts a clip from its start
// (its time-0 steps and values apply at once); the runtime's animation system advances it each
// frame after the tweens, on game time unless `_unscaledTime` is set. A player on an object
// inactive in the hierarchy holds its place until the object is active again.
class AnimationPlayer final : public Component {
    FL_COMPONENT(AnimationPlayer)

public:
    AnimationPlayer() = default;
    // A copy (an instantiated template) has the clips but is not playing.
    AnimationPlayer(const AnimationPlayer& other)
        : Component(other), _clips(other._clips), _defaultClip(other._defaultClip), _unscaledTime(other._unscaledTime) {}

    // The default clip, or the first clip when none is named.
    bool Play();
    // False, with one log line, for a clip the player does not have.
    bool Play(std::string_view clipName);
    // Leaves every value where it is.
    void Stop();
    bool IsPlaying() const { return _playing; }
    bool IsPlaying(std::string_view clipName) const { return _playing && _currentClip == clipName; }
    const std::string& CurrentClip() const { return _currentClip; }
    float Time() const { return _time; }

    const AnimationClip* GetClip(std::string_view clipName) const;
    const std::vector<AnimationClip>& Clips() const { return _clips; }
    void AddClip(AnimationClip clip) { _clips.push_back(std::move(clip)); }
    const std::string& DefaultClip() const { return _defaultClip; }
    void SetDefaultClip(std::string clipName) { _defaultClip = std::move(clipName); }
    bool UsesUnscaledTime() const { return _unscaledTime; }
    void SetUnscaledTime(bool unscaled) { _unscaledTime = unscaled; }

    // Called by the animation system with the clock this player follows.
    void Advance(float deltaTime);

    void Fields(FieldVisitor& v) override {
        v("_clips", _clips);
        v("_defaultClip", _defaultClip);
        v("_unscaledTime", _unscaledTime);
    }

private:
    void ApplySteps(const AnimationClip& clip, float after, float upTo, bool includeStart);
    void Sample(const AnimationClip& clip, float time);

    std::vector<AnimationClip> _clips;
    std::string _defaultClip;
    bool _unscaledTime = false;

    std::string _currentClip;
    float _time = 0.f;
    bool _playing = false;
};

}  // namespace fl
