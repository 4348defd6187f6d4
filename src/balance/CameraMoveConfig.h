#pragma once

#include "platform/scene/FieldVisitor.h"
#include "platform/tween/Ease.h"

namespace fl {

// One camera transition: its easing, duration and the field of view it reaches.
struct CameraMoveConfig {
    fl::Ease Ease = fl::Ease::Unset;
    float CameraMoveTime = 0.0f;
    float CameraFOV = 0.0f;

    // Ease is stored by its tween name ("OutQuad"), or by number.
    void Fields(FieldVisitor& v);
    bool operator==(const CameraMoveConfig&) const = default;
};

}  // namespace fl
