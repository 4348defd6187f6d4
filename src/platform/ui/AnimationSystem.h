#pragma once

#include <cstddef>
#include <vector>

#include "platform/scene/Ref.h"

namespace fl {

class AnimationPlayer;
class ParticleEffect;

// Advances the animation players and particle effects that are playing. The runtime owns one and
// runs it once per frame after the tweens; players and effects add themselves when they start and
// drop out once they stop or are destroyed.
class AnimationSystem {
public:
    void Add(AnimationPlayer& player);
    void Add(ParticleEffect& effect);

    void Advance(float deltaTime, float unscaledDeltaTime);
    // Players and effects still listed (stopped ones leave at the next Advance).
    size_t Count() const { return _players.size() + _effects.size(); }

private:
    std::vector<Ref<AnimationPlayer>> _players;
    std::vector<Ref<ParticleEffect>> _effects;
};

}  // namespace fl
