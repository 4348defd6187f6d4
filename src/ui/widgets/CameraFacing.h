#pragma once

#include "platform/render/VirtualCamera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace fl {

// Turns a world-space widget to face the same way as the scene's active virtual camera, so it
// reads flat on screen. Without a camera the widget keeps its rotation.
inline void RotateToCamera(Transform& widget) {
    GameObject* object = widget.GetGameObject();
    Scene* scene = object ? object->GetScene() : nullptr;
    VirtualCamera* camera = scene ? VirtualCamera::Active(*scene) : nullptr;
    if (!camera)
        return;
    widget.LookAt(widget.Position() + camera->GetTransform().Forward());
}

}  // namespace fl
