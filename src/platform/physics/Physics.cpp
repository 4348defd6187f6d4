#include "platform/physics/Physics.h"

#include <algorithm>
#include <cstdint>
#include <typeinfo>

#include "platform/Runtime.h"
#include "platform/render/LiveList.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace fl {
namespace {

bool LayerInMask(int layer, uint32_t mask) {
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0;
}

// Active, and not waiting to be destroyed, all the way up: a collider under an inactive or dying
// object is out of every cast.
bool InPlay(const GameObject& object) {
    for (const GameObject* node = &object; node; node = node->Parent()) {
        if (!node->ActiveSelf() || node->IsDestroyRequested()) return false;
    }
    return true;
}

// The rigidbody a hit on this object's colliders names: on the object or its nearest ancestor.
Rigidbody* BodyOf(const GameObject& object) {
    if (Rigidbody::LiveCount() == 0)
        return nullptr;
    for (const GameObject* node = &object; node; node = node->Parent()) {
        if (auto* body = node->GetComponentExact<Rigidbody>()) return body;
    }
    return nullptr;
}

size_t ComponentIndex(const GameObject& object, const Component* component) {
    const auto& components = object.Components();
    for (size_t i = 0; i < components.size(); ++i) {
        if (components[i].get() == component) return i;
    }
    return components.size();
}

// Depth-first hierarchy order of the hit colliders, then attach order on one object.
bool HitComesFirst(const RaycastHit& a, const RaycastHit& b) {
    const BoxCollider* colliderA = a.collider.Get();
    const BoxCollider* colliderB = b.collider.Get();
    const GameObject& objectA = *colliderA->GetGameObject();
    const GameObject& objectB = *colliderB->GetGameObject();
    if (&objectA != &objectB) return objectA.ComesBefore(objectB);
    return ComponentIndex(objectA, colliderA) < ComponentIndex(objectA, colliderB);
}

// The hits of one cast; kept between casts so that a warm frame allocates nothing.
std::vector<RaycastHit>& Hits() {
    static auto* hits = new std::vector<RaycastHit>;
    return *hits;
}

// Every collider of the active scene that the cast may hit is tested; `onHit` then gets the hits
// in hierarchy order, already tagged with their rigidbody.
template <class OnHit>
void CastScene(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers,
               OnHit onHit) {
    Runtime* runtime = Runtime::Current();
    if (!runtime)
        return;
    const Scene& scene = runtime->ActiveScene();
    const auto mask = static_cast<uint32_t>(layerMask);
    const bool hitTriggers = triggers == QueryTriggerInteraction::Collide;
    std::vector<RaycastHit>& hits = Hits();
    hits.clear();
    // What every box's own Raycast would work out first, once for the whole cast.
    if (!(maxDistance >= 0.f))
        return;
    const Vector3 direction = ray.direction.Normalized();
    if (direction == Vector3::Zero())
        return;
    RaycastHit hit;
    for (BoxCollider* collider : LiveList<BoxCollider>::Items()) {
        const GameObject* object = collider->GetGameObject();
        if (!object || object->GetScene() != &scene || !LayerInMask(object->Layer(), mask))
            continue;
        if (!collider->Enabled() || collider->IsDestroyRequested())
            continue;
        if (collider->IsTrigger() && !hitTriggers)
            continue;
        // The cheap geometric no before the walk up the hierarchy: most boxes are far from the ray.
        if (collider->MissesBoundingSphere(ray.origin, direction))
            continue;
        if (!InPlay(*object))
            continue;
        if (!collider->RaycastUnit(ray.origin, direction, maxDistance, hit))
            continue;
        if (Rigidbody* body = BodyOf(*object)) {
            hit.rigidbody = body;
            hit.transform = &body->GetTransform();
        }
        hits.push_back(std::move(hit));
    }
    if (hits.size() > 1)
        std::sort(hits.begin(), hits.end(), HitComesFirst);
    for (RaycastHit& hit : hits)
        onHit(hit);
    hits.clear();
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
