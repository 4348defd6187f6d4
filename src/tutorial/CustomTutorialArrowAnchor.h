#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/FieldVisitor.h"
#include "ui/windows/BaseUIView.h"

namespace fl {

// How the tutorial's screen pointer sits on this UI element when it is shown there.
class CustomTutorialArrowAnchor final : public BaseUIView {
    FL_COMPONENT(CustomTutorialArrowAnchor)

public:
    Vector2 Anchor = Vector2::Zero();
    Vector3 Scale = Vector3::One();
    Quaternion Rotation = Quaternion::Identity();

    void Fields(FieldVisitor& v) override {
        v("Anchor", Anchor);
        v("Scale", Scale);
        v("Rotation", Rotation);
    }
};

}  // namespace fl
