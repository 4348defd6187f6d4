#pragma once

#include <cstddef>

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
    // Items of the pool that still exist (idle or handed out), and those handed out and not yet
    // returned: a game that plays on for hours must not gather them (a soak compares them level
    // after level).
    virtual size_t NumLive() const = 0;
    virtual size_t NumOut() const = 0;
};

}  // namespace fl
