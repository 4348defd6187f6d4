#pragma once

#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldVisitor.h"

namespace fl {

struct RaycastHit;

// An oriented box that ray casts hit. Centre and size are in the object's local space; in the
// world the box is turned by the object's world rotation and stretched by its lossy scale (the
// shear a rotated child of a non-uniformly scaled parent would get is not modelled). The layer is
// the object's. Triggers are hit by ray casts unless the cast asks to ignore them.
class BoxCollider final : public Component {
    FL_COMPONENT(BoxCollider)

public:
    // Every collider is on LiveList<BoxCollider>: ray casts walk the colliders, not the scene.
    BoxCollider();
    BoxCollider(const BoxCollider& other);
    ~BoxCollider() override;

    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center) { _center = center; }
    Vector3 Size() const { return _size; }
    void SetSize(Vector3 size) { _size = size; }
    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool isTrigger) { _isTrigger = isTrigger; }

    // Ray against this box alone, whatever its layer, enabled flag or object state. A ray that
    // starts inside the box does not hit it. On a hit, `hit` names this collider and its object
    // (no rigidbody: that grouping belongs to the scene-wide cast).
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const;

    // The two halves of Raycast, for a cast that tries one ray on many boxes: `direction` is the
    // ray's direction normalized once for all of them, and maxDistance is not negative.
    // A quick no for a ray that passes well clear of the box (a board's tiles but the one
    // under the pointer); false whenever it cannot tell.
    bool MissesBoundingSphere(Vector3 origin, Vector3 direction) const;
    // The exact test.
    bool RaycastUnit(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit) const;

    void Fields(FieldVisitor& v) override {
        v("_center", _center);
        v("_size", _size);
        v("_isTrigger", _isTrigger);
    }

private:
    Vector3 _center = Vector3::Zero();
    Vector3 _size = Vector3::One();
    bool _isTrigger = false;
};

}  // namespace fl
