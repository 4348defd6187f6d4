#pragma once

#include "core/BaseView.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "tools/ITickableSystem.h"
#include "tutorial/ArrowState.h"

namespace fl {

// A 3D arrow that stands above a level object and follows it every frame while shown.
class TargetArrow : public BaseView, public ITickableSystem {
    FL_COMPONENT(TargetArrow)

public:
    // A zero offset takes the offset of the first active CustomTutorialTarget on the target or
    // below it (none: zero).
    void Show(Transform& target, Vector3 offset);
    void Hide();
    void Tick(float deltaTime) override;

    ArrowState State() const { return _state; }
    Transform* Target() const { return _target.Get(); }
    Vector3 CurrentOffset() const { return _offset; }

    void Fields(FieldVisitor&) override {}

protected:
    ArrowState _state = ArrowState::None;
    Ref<Transform> _target;
    Vector3 _offset = Vector3::Zero();
};

}  // namespace fl
