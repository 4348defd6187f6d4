#pragma once

namespace fl {

// Anything the weighted pickers in Random can choose between.
class IRandomizedByWeight {
public:
    virtual ~IRandomizedByWeight() = default;
    virtual float RandomWeight() const = 0;
};

}  // namespace fl
