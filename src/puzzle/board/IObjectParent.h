#pragma once

namespace fl {

// Marks a view that parents the level's moving objects.
class IObjectParent {
public:
    virtual ~IObjectParent() = default;
};

}  // namespace fl
