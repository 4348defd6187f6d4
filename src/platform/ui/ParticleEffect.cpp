/*
 * Keeps the play state and clock of an effect: Play resets the clock and enters the effect in the
 * animation system, whose Advance calls run it until the duration is reached.
 */
#include "platform/ui/ParticleEffect.h"

#include "platform/Runtime.h"
#include "platform/scene/GameObject.h"

namespace fl {

void ParticleEffect::Play(bool withChildren) {
    if (withChildren && GetGameObject()) {
        for (ParticleEffect* effect : GetGameObject()->GetComponentsInChildren<ParticleEffect>(true)) {
            // Passing false keeps each listed effect from walking its own children again; this one
            // is handled below.
            if (effect != this) effect->Play(false);
        }
    }
    _time = 0.f;
    _playing = true;
    if (Runtime* runtime = Runtime::Current()) runtime->Animations().Add(*this);
}

void ParticleEffect::Stop(bool withChildren) {
    if (withChildren && GetGameObject()) {
        for (ParticleEffect* effect : GetGameObject()->GetComponentsInChildren<ParticleEffect>(true)) {
            if (effect != this) effect->Stop(false);
        }
    }
    _playing = false;
}

void ParticleEffect::Advance(float deltaTime) {
    if (!_playing || !GetGameObject() || !GetGameObject()->ActiveInHierarchy()) return;
    _time += deltaTime > 0.f ? deltaTime : 0.f;
    // A duration of 0 without looping ends at the first Advance on an active object.
    if (!_looping && _time >= _duration) _playing = false;
}

}  // namespace fl
