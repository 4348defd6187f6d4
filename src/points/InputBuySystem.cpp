#include "points/InputBuySystem.h"

#include "camera/GameCamera.h"
#include "core/GameLayers.h"
#include "platform/Runtime.h"
#include "platform/container/Container.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "points/BuyPointView.h"

namespace fl {

GameCamera* InputBuySystem::Camera() {
    if (!_gameCamera && _container) _gameCamera = _container->TryResolve<GameCamera>();
    return _gameCamera;
}

void InputBuySystem::Tick(float) {
    if (_blockInput) return;
    Runtime* runtime = Runtime::Current();
    if (!runtime) return;
    const Input& input = runtime->GetInput();
    if (input.PointerDown()) PointerDown();
    if (!input.PointerUp()) return;
    // A tap the UI took, at its press or its release (a button, a window over the point, one
    // that the same tap closed), belongs to the UI, not to the point behind it.
    const UIInputSystem& ui = runtime->UIInput();
    if (!input.PointerCanceled() && !ui.PressTakenByUI() && !ui.ReleaseTakenByUI()) BuyAtPointer();
    PointUp.Invoke();
}

void InputBuySystem::BuyAtPointer() {
    GameCamera* camera = Camera();
    RaycastHit hit;
    if (!camera || !camera->RaycastAtPointer(MAX_DISTANCE, GameLayers::BUY_MASK, hit)) return;
    // Only the hit object itself: a buy point on a parent is not searched.
    GameObject* object = hit.GetGameObject();
    if (BuyPointView* point = object ? object->GetComponent<BuyPointView>() : nullptr) point->Buy();
}

}  // namespace fl
