#pragma once

#include <optional>
#include <vector>

#include "params/IGameProgress.h"
#include "platform/container/ComponentPool.h"
#include "platform/scene/FieldVisitor.h"
#include "ui/fx/BaseFx.h"
#include "ui/fx/FXType.h"
#include "ui/fx/FxConfig.h"

namespace fl {

// An effect object carrying one particle configuration per kind; plays the chosen one.
class UniversalFx final : public BaseFx, public IGameProgress {
    FL_COMPONENT(UniversalFx)

public:
    // Hands effects out with the kind to play.
    class Pool {
    public:
        explicit Pool(ComponentPool<UniversalFx>& items) : _items(items) {}
        UniversalFx* Spawn(FXType type);
        bool Despawn(UniversalFx* fx) { return _items.Despawn(fx); }
        ComponentPool<UniversalFx>& Items() { return _items; }

    private:
        ComponentPool<UniversalFx>& _items;
    };

    // Plays the chosen configuration's particle effect. An effect that has never had a
    // configuration for the kinds it was asked for has nothing to play: it plays nothing, says
    // so in the log, and returns false.
    bool Play();
    // Chooses the configuration for `type`, then the base reset. The plain Reset is private (below),
    // so the component pool leaves the hand-out to Pool::Spawn.
    void Reset(FXType type);
    // The first configuration of that kind; with none the previous choice stays.
    void ChooseFxConfig(FXType fxType);

    const FxConfig* Config() const { return _config ? &_configs[*_config] : nullptr; }
    const std::vector<FxConfig>& Configs() const { return _configs; }

    void Fields(FieldVisitor& v) override { v("_configs", _configs); }

private:
    using BaseFx::Reset;

    std::vector<FxConfig> _configs;
    // Index into _configs, so a copy's choice points at its own particle effects.
    std::optional<size_t> _config;
    FXType _requested = FXType::None;
};

}  // namespace fl
