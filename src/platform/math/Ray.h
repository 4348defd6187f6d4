#pragma once

#include "platform/math/Vector3.h"

namespace fl {

// A half-line for picking and ray casts. Distances along it are world units because the
// direction is normalized on construction.
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::Forward();

    constexpr Ray() = default;
    Ray(Vector3 origin, Vector3 direction) : origin(origin), direction(direction.Normalized()) {}

    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace fl
