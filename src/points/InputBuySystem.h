#pragma once

#include "platform/events/Event.h"
#include "tools/ITickableSystem.h"

namespace fl {

class Container;
class GameCamera;

// Turns a tap into a purchase: on release, a ray from the game camera through the pointer buys the
// buy point it hits on the buy layer. Where the press began does not matter.
class InputBuySystem final : public ITickableSystem {
public:
    static constexpr float MAX_DISTANCE = 100.f;

    Event<> PointDown;
    Event<> PointUp;

    InputBuySystem() = default;
    InputBuySystem(const InputBuySystem&) = delete;
    InputBuySystem& operator=(const InputBuySystem&) = delete;
    // The camera is the scene's instance, looked up when first needed.
    void Inject(Container& container) { _container = &container; }

    void Tick(float deltaTime) override;
    void InputOff() { _blockInput = true; }
    void InputOn() { _blockInput = false; }
    void PointerDown() { PointDown.Invoke(); }

private:
    void BuyAtPointer();
    GameCamera* Camera();

    Container* _container = nullptr;
    GameCamera* _gameCamera = nullptr;
    bool _blockInput = false;
};

}  // namespace fl
