/*
 * Readies a pooled effect for the kind asked for and plays it. Spawn hands the kind to Reset,
 * which chooses the config that Play reads, so Play comes after them.
 */
#include "ui/fx/UniversalFx.h"

#include <string>

#include "platform/io/Log.h"
#include "platform/scene/GameObject.h"

namespace fl {

UniversalFx* UniversalFx::Pool::Spawn(FXType type) {
    UniversalFx* fx = _items.Spawn();
    if (fx)
        fx->Reset(type);
    return fx;
}

void UniversalFx::Reset(FXType type) {
    ChooseFxConfig(type);
    BaseFx::Reset();
}

void UniversalFx::ChooseFxConfig(FXType fxType) {
    _requested = fxType;
    // Among entries of the same type the first wins.
    for (size_t i = 0; i < _configs.size(); ++i) {
        if (_configs[i].Type() == fxType) {
            _config = i;
            return;
        }
    }
}

bool UniversalFx::Play() {
    const FxConfig* config = Config();
    ParticleEffect* effect = config ? config->ParticleSystem() : nullptr;
    if (!effect) {
        const std::string name = GetGameObject() ? GetGameObject()->Name() : std::string("UniversalFx");
        // Names the kind asked for, since there may be no config to name.
        Log::Warning("UniversalFx " + name + ": nothing to play for " + std::string(EnumName(_requested)));
        return false;
    }
    effect->Play();
    return true;
}

}  // namespace fl
