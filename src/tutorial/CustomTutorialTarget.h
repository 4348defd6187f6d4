#pragma once

#include "balance/TutorialTarget.h"
#include "core/BaseView.h"
#include "platform/math/Vector3.h"
#include "platform/scene/FieldVisitor.h"

namespace fl {

// Marks a level object for the tutorial: a tile to block, a place for a target arrow, or one
// numbered point of a pointer path. `_offset` is where a target arrow stands relative to it.
class CustomTutorialTarget final : public BaseView {
    FL_COMPONENT(CustomTutorialTarget)

public:
    TutorialTarget Target() const { return _target; }
    Vector3 Offset() const { return _offset; }
    void SetTarget(TutorialTarget target) { _target = target; }
    void SetOffset(Vector3 offset) { _offset = offset; }

    void Fields(FieldVisitor& v) override {
        v("_target", _target);
        v("_offset", _offset);
    }

private:
    TutorialTarget _target = TutorialTarget::None;
    Vector3 _offset = Vector3::Zero();
};

}  // namespace fl
