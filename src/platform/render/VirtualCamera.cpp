/*
 * Keeps the virtual cameras' settings, picks the active one of a scene and moves it to its
 * targets. A CameraBrain calls Active, then UpdatePose, and only then reads the transform and
 * field of view, so target movement reaches the screen in the same frame.
 */
#include "platform/render/VirtualCamera.h"

#include "platform/render/Camera.h"
#include "platform/render/LiveList.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace fl {

VirtualCamera::VirtualCamera() {
    LiveList<VirtualCamera>::Add(this);
}

// The copy joins the end of the live list, so at equal priority a live source still wins over its
// clone.
VirtualCamera::VirtualCamera(const VirtualCamera& other)
    : Component(other),
      _fieldOfView(other._fieldOfView),
      _priority(other._priority),
      _follow(other._follow),
      _lookAt(other._lookAt),
      _followOffset(other._followOffset) {
    LiveList<VirtualCamera>::Add(this);
}

VirtualCamera::~VirtualCamera() {
    LiveList<VirtualCamera>::Remove(this);
}

void VirtualCamera::SetFieldOfView(float degrees) {
    if (!(degrees >= Camera::MIN_FIELD_OF_VIEW))
        degrees = Camera::MIN_FIELD_OF_VIEW;
    _fieldOfView = degrees > Camera::MAX_FIELD_OF_VIEW ? Camera::MAX_FIELD_OF_VIEW : degrees;
}

void VirtualCamera::UpdatePose() {
    Transform& transform = GetTransform();
    if (Transform* follow = _follow.Get())
        transform.SetPosition(follow->Position() + _followOffset);
    if (Transform* lookAt = _lookAt.Get()) {
        // Measured after the follow step has moved the camera; turning first would aim from the
        // old position.
        const Vector3 toTarget = lookAt->Position() - transform.Position();
        // Standing on the target gives no direction: keep the current rotation rather than snap.
        if (toTarget.SqrMagnitude() > Vector3::NORMALIZE_EPSILON * Vector3::NORMALIZE_EPSILON)
            transform.SetRotation(Quaternion::LookRotation(toTarget));
    }
}

bool VirtualCamera::IsLiveIn(const Scene& scene) const {
    const GameObject* object = GetGameObject();
    // The object is tested first because the later checks dereference it. A camera waiting to be
    // destroyed is still on the live list, so the destroy requests are checked too.
    return object && object->GetScene() == &scene && Enabled() && !IsDestroyRequested() &&
           !object->IsDestroyRequested() && object->ActiveInHierarchy();
}

VirtualCamera* VirtualCamera::Active(const Scene& scene) {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : LiveList<VirtualCamera>::Items()) {
        if (!camera->IsLiveIn(scene))
            continue;
        // Strictly greater, so a tie keeps the earlier camera: priorities 10, 20, 20 select the
        // second.
        if (!best || camera->_priority > best->_priority)
            best = camera;
    }
    return best;
}

void VirtualCamera::Fields(FieldVisitor& v) {
    v("_fieldOfView", _fieldOfView);
    v("_priority", _priority);
    v("_follow", _follow);
    v("_lookAt", _lookAt);
    v("_followOffset", _followOffset);
    // Runs after loading so that a value from a document is clamped as well.
    SetFieldOfView(_fieldOfView);
}

}  // namespace fl
