#pragma once

namespace fl {

// Systems the frame loop ticks every frame, in registration order, while the game is not paused.
class ITickableSystem {
public:
    virtual ~ITickableSystem() = default;
    virtual void Tick(float deltaTime) = 0;
};

// The late phase of the frame, after every Tick.
class ILateTickableSystem {
public:
    virtual ~ILateTickableSystem() = default;
    virtual void LateTick(float deltaTime) = 0;
};

}  // namespace fl
