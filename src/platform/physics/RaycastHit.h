#pragma once

#include "platform/math/Vector3.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace fl {

// One ray cast result. Handles, not pointers: a hit kept past the frame reads as none once what
// it names is destroyed.
struct RaycastHit {
    Ref<BoxCollider> collider;
    // The rigidbody on the collider's object or its nearest ancestor, when there is one.
    Ref<Rigidbody> rigidbody;
    // The rigidbody's transform when the collider belongs to one, else the collider's own.
    Ref<Transform> transform;
    Vector3 point;
    // Outward normal of the face the ray entered through, unit length.
    Vector3 normal;
    // Along the ray, in world units.
    float distance = 0.f;

    GameObject* GetGameObject() const {
        Transform* target = transform.Get();
        return target ? target->GetGameObject() : nullptr;
    }
};

}  // namespace fl
