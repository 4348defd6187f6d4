#include "platform/render/CameraBrain.h"

#include "platform/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/LiveList.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace fl {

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
    target.SetPosition(source.Position());
    target.SetRotation(source.Rotation());
    if (auto* camera = object->GetComponent<Camera>())
        camera->SetFieldOfView(virtualCamera->FieldOfView());
    return virtualCamera;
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
