#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/physics/RaycastHit.h"
#include "platform/render/LiveList.h"
#include "platform/scene/GameObject.h"

namespace fl {
namespace {

// Below this a direction component counts as parallel to the slab; 1/d would blow up.
constexpr float PARALLEL_EPSILON = 1e-9f;
// The bounding sphere's slack, per unit of distance from the ray's origin.
constexpr float SPHERE_MARGIN = 1e-3f;

}  // namespace

BoxCollider::BoxCollider() { LiveList<BoxCollider>::Add(this); }

BoxCollider::BoxCollider(const BoxCollider& other)
    : Component(other), _center(other._center), _size(other._size), _isTrigger(other._isTrigger) {
    LiveList<BoxCollider>::Add(this);
}

BoxCollider::~BoxCollider() { LiveList<BoxCollider>::Remove(this); }

bool BoxCollider::MissesBoundingSphere(Vector3 origin, Vector3 direction) const {
    // Only a box centred on its object has its centre at the object's kept world position; any
    // other would need the walk up the hierarchy this check is there to save.
    if (!(_center == Vector3::Zero()))
        return false;
    Transform& transform = GetTransform();
    // Every point of the box is within half its scaled diagonal of the centre, whatever its
    // rotation. The margin is far wider than the rounding of the exact test below, so a ray
    // this turns away could never have hit.
    const float radius = 0.5f * Vector3::Scale(_size, transform.LossyScale()).Magnitude();
    const Vector3 toCenter = transform.Position() - origin;
    const float along = Vector3::Dot(toCenter, direction);
    const float reach = radius + SPHERE_MARGIN * (1.f + toCenter.Magnitude());
    // A scale that is not a number makes the comparison false: the exact test decides.
    return toCenter.SqrMagnitude() - along * along > reach * reach;
}

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    if (!GetGameObject() || !(maxDistance >= 0.f))
        return false;
    // Ray fields are public, so a hand-built ray may not be unit length; distances must be world units.
    const Vector3 direction = ray.direction.Normalized();
    if (direction == Vector3::Zero())
        return false;

    return !MissesBoundingSphere(ray.origin, direction) && RaycastUnit(ray.origin, direction, maxDistance, hit);
}

bool BoxCollider::RaycastUnit(Vector3 rayOrigin, Vector3 direction, float maxDistance, RaycastHit& hit) const {
    Transform& transform = GetTransform();
    const Quaternion rotation = transform.Rotation();
    const Quaternion toBox = Quaternion::Inverse(rotation);
    const Vector3 scaled = Vector3::Scale(_size, transform.LossyScale());
    const Vector3 center = transform.TransformPoint(_center);

    // Slabs in the box's own (rotated, unscaled) frame, where it is axis aligned.
    const Vector3 localOrigin = toBox * (rayOrigin - center);
    const Vector3 localDirection = toBox * direction;
    const float origin[3] = {localOrigin.x, localOrigin.y, localOrigin.z};
    const float dir[3] = {localDirection.x, localDirection.y, localDirection.z};
    const float half[3] = {std::fabs(scaled.x) * 0.5f, std::fabs(scaled.y) * 0.5f,
                           std::fabs(scaled.z) * 0.5f};

    float enter = -INFINITY;
    float exit = INFINITY;
    int enterAxis = -1;
    float enterSign = 0.f;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(dir[axis]) < PARALLEL_EPSILON) {
            if (origin[axis] < -half[axis] || origin[axis] > half[axis])
                return false;
            continue;
        }
        float nearT = (-half[axis] - origin[axis]) / dir[axis];
        float farT = (half[axis] - origin[axis]) / dir[axis];
        if (nearT > farT)
            std::swap(nearT, farT);
        if (nearT > enter) {
            enter = nearT;
            enterAxis = axis;
            // The entered face faces against the ray.
            enterSign = dir[axis] > 0.f ? -1.f : 1.f;
        }
        if (farT < exit)
            exit = farT;
        if (enter > exit)
            return false;
    }
    // Behind the origin, or the origin is inside the box.
    if (enterAxis < 0 || enter < 0.f || enter > maxDistance)
        return false;

    Vector3 localNormal;
    if (enterAxis == 0)
        localNormal = {enterSign, 0.f, 0.f};
    if (enterAxis == 1)
        localNormal = {0.f, enterSign, 0.f};
    if (enterAxis == 2)
        localNormal = {0.f, 0.f, enterSign};

    hit = RaycastHit{};
    hit.collider = const_cast<BoxCollider*>(this);
    hit.transform = &transform;
    hit.distance = enter;
    hit.point = rayOrigin + direction * enter;
    hit.normal = rotation * localNormal;
    return true;
}

}  // namespace fl
