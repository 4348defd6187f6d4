#include "platform/render/CameraBrain.h"

#include <cstring>

#include "platform/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/LiveList.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/LayoutRevision.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace fl {
namespace {

template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

CameraBrain::CameraBrain() {
    LiveList<CameraBrain>::Add(this);
}

CameraBrain::CameraBrain(const CameraBrain& other) : Component(other) {
    LiveList<CameraBrain>::Add(this);
}

CameraBrain::~CameraBrain() {
    LiveList<CameraBrain>::Remove(this);
}

VirtualCamera* CameraBrain::Apply() {
    GameObject* object = GetGameObject();
    if (!object || !object->GetScene())
        return nullptr;
    VirtualCamera* virtualCamera = VirtualCamera::Active(*object->GetScene());
    if (!virtualCamera)
        return nullptr;

    virtualCamera->UpdatePose();
    const Transform& source = virtualCamera->GetTransform();
    Transform& target = GetTransform();
    const Vector3 position = source.Position();
    const Quaternion rotation = source.Rotation();
    // A camera at rest: the pose is the one this brain set, and nothing on or above the camera has
    // moved since, so setting it again would give the very same local values.
    if (!_posed || !target.KeepsWorldPose() || !SameBits(position, _posedPosition) ||
        !SameBits(rotation, _posedRotation)) {
        target.SetPosition(position);
        target.SetRotation(rotation);
        // Worked out now, so that the next frame can tell whether anything has touched it since.
        target.Position();
        target.Rotation();
        _posed = true;
        _posedPosition = position;
        _posedRotation = rotation;
    }
    if (Camera* camera = OwnCamera())
        camera->SetFieldOfView(virtualCamera->FieldOfView());
    return virtualCamera;
}

Camera* CameraBrain::OwnCamera() {
    // Components are made, attached and destroyed only where the layout count moves.
    const std::uint64_t revision = LayoutRevision::Current();
    if (revision != _cameraRevision) {
        GameObject* object = GetGameObject();
        _camera = object ? object->GetComponent<Camera>() : nullptr;
        _cameraRevision = revision;
    }
    return _camera;
}

void CameraBrain::ApplyAll(const Scene& scene) {
    for (CameraBrain* brain : LiveList<CameraBrain>::Items()) {
        const GameObject* object = brain->GetGameObject();
        if (!object || object->GetScene() != &scene || !brain->Enabled() || !object->ActiveInHierarchy())
            continue;
        brain->Apply();
    }
}

void CameraBrain::AttachTo(Runtime& runtime) {
    runtime.AddMover([&runtime](float) { ApplyAll(runtime.ActiveScene()); });
}

}  // namespace fl
