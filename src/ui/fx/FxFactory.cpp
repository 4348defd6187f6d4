#include "ui/fx/FxFactory.h"

#include "platform/io/Log.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace fl {

UniversalFx* FxFactory::PlayFx(FXType fxType, float time, Vector3 position) {
    UniversalFx* fx = _fxPool.Spawn(fxType);
    if (!fx)
        return nullptr;
    fx->GetTransform().SetPosition(position);
    fx->Play();
    if (!_deferredCall) {
        // Without a clock to bring it back it would never return; take it back at once.
        Log::Error("FxFactory: no deferred calls to return the effect with; returned at once");
        RemoveFx(fx);
        return nullptr;
    }
    // The effect may be destroyed before its time is up; the handle then reads as none.
    Ref<UniversalFx> handle(fx);
    _deferredCall(Delegate<void()>(this, [this, handle] { RemoveFx(handle.Get()); }), time);
    return fx;
}

void FxFactory::RemoveFx(UniversalFx* fx) {
    if (fx)
        _fxPool.Despawn(fx);
}

}  // namespace fl
