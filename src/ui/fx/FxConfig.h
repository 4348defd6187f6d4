#pragma once

#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Ref.h"
#include "platform/ui/ParticleEffect.h"
#include "ui/fx/FXType.h"

namespace fl {

// One kind of effect on an effect object: the particle effect that plays for it.
struct FxConfig {
    FXType _fxType = FXType::None;
    Ref<fl::ParticleEffect> _particleSystem;

    FXType Type() const { return _fxType; }
    fl::ParticleEffect* ParticleSystem() const { return _particleSystem.Get(); }

    void Fields(FieldVisitor& v) {
        v("_fxType", _fxType);
        v("_particleSystem", _particleSystem);
    }
};

}  // namespace fl
