#pragma once

#include <functional>

#include "platform/events/Delegate.h"
#include "platform/math/Vector3.h"
#include "tools/ITickableSystem.h"
#include "ui/fx/FXType.h"
#include "ui/fx/UniversalFx.h"

namespace fl {

// Plays short effects at a world position and takes each back after its own time.
class FxFactory final : public ITickableSystem {
public:
    // How a call is made `seconds` later. The composition root points this at the game's deferred
    // calls (InvokeSystem::StartInvoke, no owner, no check for an existing call), which live in
    // the frame library above this one.
    using DeferredCall = std::function<void(Delegate<void()> call, float seconds)>;

    explicit FxFactory(UniversalFx::Pool& fxPool) : _fxPool(fxPool) {}

    void SetDeferredCall(DeferredCall deferredCall) { _deferredCall = std::move(deferredCall); }

    // The effect handed out, or none when the pool has nothing to give.
    UniversalFx* PlayFx(FXType fxType, float time, Vector3 position);
    void RemoveFx(UniversalFx* fx);

    void Tick(float) override {}

private:
    UniversalFx::Pool& _fxPool;
    DeferredCall _deferredCall;
};

}  // namespace fl
