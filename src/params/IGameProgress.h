#pragma once

namespace fl {

// Anything that owns progresses. Owners are told apart by identity only; the virtual destructor
// lets lookups ask an owner's class.
class IGameProgress {
public:
    virtual ~IGameProgress() = default;
};

}  // namespace fl
