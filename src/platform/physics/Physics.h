#pragma once

#include <limits>
#include <vector>

#include "platform/math/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace fl {

// Whether a cast hits trigger colliders. The common engine's default is to hit them, and so is ours.
enum class QueryTriggerInteraction { Collide, Ignore };

// Ray casts against the box colliders of the current runtime's scene. A collider takes part when it
// is enabled, its object is active in the hierarchy, neither it nor an object above it is waiting
// to be destroyed, and its object's layer bit is in the mask. A cast walks the list of live
// colliders (every BoxCollider keeps itself on it), not the scene's objects.
class Physics {
public:
    static constexpr int ALL_LAYERS = -1;
    static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

    // The nearest hit within maxDistance (inclusive). Ties go to the collider met first in
    // hierarchy order. On a miss `hit` is reset and the result is false. A ray that starts inside a
    // box does not hit that box; a ray without a direction hits nothing.
    static bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // Every hit within maxDistance, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        const Ray& ray, float maxDistance, int layerMask,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
};

}  // namespace fl
