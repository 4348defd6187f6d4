#include "platform/physics/Physics.h"

#include <algorithm>
#include <cstdint>
#include <typeinfo>

#include "platform/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace fl {
namespace {

struct Cast {
    Ray ray;
    float maxDistance;
    uint32_t layerMask;
    bool hitTriggers;
};

bool LayerInMask(int layer, uint32_t mask) {
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0;
}

// Depth-first in hierarchy order, carrying the nearest rigidbody above. Inactive and destroyed
// subtrees are skipped whole. `onHit` gets every hit, already tagged with its rigidbody.
template <class OnHit>
void CastTree(const GameObject& node, Rigidbody* body, const Cast& cast, OnHit& onHit) {
    if (!node.ActiveSelf() || node.IsDestroyRequested())
        return;
    const auto& components = node.Components();
    // Both final classes: an exact type check is all a cast would do, and cheaper.
    for (const auto& component : components) {
        const Component& held = *component;  // typeid of a plain reference: no side effects to warn of
        if (typeid(held) == typeid(Rigidbody)) {
            body = static_cast<Rigidbody*>(component.get());
            break;
        }
    }
    if (LayerInMask(node.Layer(), cast.layerMask)) {
        for (const auto& component : components) {
            const Component& held = *component;
            if (typeid(held) != typeid(BoxCollider))
                continue;
            const auto& collider = static_cast<const BoxCollider&>(*component);
            if (!collider.Enabled() || collider.IsDestroyRequested())
                continue;
            if (collider.IsTrigger() && !cast.hitTriggers)
                continue;
            RaycastHit hit;
            if (!collider.Raycast(cast.ray, cast.maxDistance, hit))
                continue;
            if (body) {
                hit.rigidbody = body;
                hit.transform = &body->GetTransform();
            }
            onHit(hit);
        }
    }
    for (const auto& child : node.Children())
        CastTree(*child, body, cast, onHit);
}

template <class OnHit>
void CastScene(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers,
               OnHit onHit) {
    Runtime* runtime = Runtime::Current();
    if (!runtime)
        return;
    const Cast cast{ray, maxDistance, static_cast<uint32_t>(layerMask),
                    triggers == QueryTriggerInteraction::Collide};
    for (const auto& root : runtime->ActiveScene().Roots())
        CastTree(*root, nullptr, cast, onHit);
}

}  // namespace

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit,
                      QueryTriggerInteraction triggers) {
    bool found = false;
    RaycastHit nearest;
    CastScene(ray, maxDistance, layerMask, triggers, [&](RaycastHit& candidate) {
        if (found && candidate.distance >= nearest.distance)
            return;
        nearest = std::move(candidate);
        found = true;
    });
    hit = found ? std::move(nearest) : RaycastHit{};
    return found;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    CastScene(ray, maxDistance, layerMask, triggers,
              [&](RaycastHit& candidate) { hits.push_back(std::move(candidate)); });
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

}  // namespace fl
