#pragma once

namespace fl {

// An element placed under a buy point that follows the buy point's state.
class IBuyElement {
public:
    virtual ~IBuyElement() = default;
    // The buy point was just bought by the player.
    virtual void Buy() = 0;
    // The buy point is not bought when the session starts.
    virtual void Block() = 0;
    // The buy point was already bought when the session starts.
    virtual void Restore() = 0;
};

}  // namespace fl
