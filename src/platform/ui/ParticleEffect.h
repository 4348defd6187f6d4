#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/FieldVisitor.h"

namespace fl {

// A particle effect as data: the renderer draws its particles, the game only plays it and asks
// whether it still plays. It plays for `_duration` seconds of game time (for ever when looping),
// advanced by the runtime's animation system; on an object inactive in the hierarchy it holds.
// The renderer shows a burst of `_sprite` (none: nothing is drawn) from the object's position.
class ParticleEffect final : public Component {
    FL_COMPONENT(ParticleEffect)

public:
    static constexpr float DEFAULT_DURATION = 5.f;

    ParticleEffect() = default;
    // A copy (an instantiated template) is configured alike but not playing.
    ParticleEffect(const ParticleEffect& other)
        : Component(other), _duration(other._duration), _looping(other._looping), _sprite(other._sprite) {}

    // Starts from the beginning, also when already playing; effects below it play along by default.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    bool IsPlaying() const { return _playing; }
    // Seconds since Play.
    float Time() const { return _time; }

    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds > 0.f ? seconds : 0.f; }
    bool Looping() const { return _looping; }
    void SetLooping(bool looping) { _looping = looping; }

    // The sprite each particle shows, by name.
    const std::string& SpriteName() const { return _sprite; }

    void Advance(float deltaTime);

    void Fields(FieldVisitor& v) override {
        v("_duration", _duration);
        v("_looping", _looping);
        v("_sprite", _sprite);
    }

private:
    float _duration = DEFAULT_DURATION;
    bool _looping = false;
    std::string _sprite;
    float _time = 0.f;
    bool _playing = false;
};

}  // namespace fl
