#pragma once

namespace fl {

// Anything that owns game parameters. Owners are told apart by identity only; the virtual
// destructor lets lookups ask an owner's class.
class IGameParam {
public:
    virtual ~IGameParam() = default;
};

}  // namespace fl
