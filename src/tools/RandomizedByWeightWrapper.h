#pragma once

#include "tools/IRandomizedByWeight.h"

namespace fl {

// Lets a bare float go through the weighted pickers.
class RandomizedByWeightWrapper : public IRandomizedByWeight {
public:
    RandomizedByWeightWrapper() = default;
    explicit RandomizedByWeightWrapper(float weight) : _randomWeight(weight) {}

    float RandomWeight() const override { return _randomWeight; }
    void SetRandomWeight(float weight) { _randomWeight = weight; }

private:
    float _randomWeight = 0.0f;
};

}  // namespace fl
