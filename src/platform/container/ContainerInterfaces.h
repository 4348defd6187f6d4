#pragma once

namespace fl {

// Entry points the container calls on bound instances that implement them.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

class ILateTickable {
public:
    virtual ~ILateTickable() = default;
    virtual void LateTick() = 0;
};

// Pools the container fills when it starts.
class IPrefillable {
public:
    virtual ~IPrefillable() = default;
    virtual void Prefill() = 0;
};

}  // namespace fl
