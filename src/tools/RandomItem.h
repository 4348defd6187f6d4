#pragma once

#include <type_traits>

#include "tools/IRandomizedByWeight.h"

namespace fl {

// A weighted entry of some enumeration, as used by content tables. The type is kept as a
// plain int so one record works for every enum; callers name their enum when reading it.
class RandomItem : public IRandomizedByWeight {
public:
    RandomItem() = default;
    template <typename E>
    requires std::is_enum_v<E> RandomItem(E type, float weight)
        : _type(static_cast<int>(type)), _randomWeight(weight) {}

    template <typename E>
    requires std::is_enum_v<E> E Type()
    const { return static_cast<E>(_type); }
    template <typename E>
    requires std::is_enum_v<E>
    void SetType(E type) { _type = static_cast<int>(type); }
    int TypeValue() const { return _type; }

    float RandomWeight() const override { return _randomWeight; }
    void SetRandomWeight(float weight) { _randomWeight = weight; }

private:
    int _type = 0;
    float _randomWeight = 0.0f;
};

}  // namespace fl
