/*
 * Keeps an arrow at a fixed offset from a level object. Show picks the offset and places the
 * arrow, Tick repeats the placing while the state is Show, and Hide drops the target.
 */
#include "tutorial/TargetArrow.h"

#include "platform/scene/GameObject.h"
#include "tutorial/CustomTutorialTarget.h"

namespace fl {
namespace {

constexpr float ZERO_OFFSET_SQR = 1e-10f;

}  // namespace

void TargetArrow::Show(Transform& target, Vector3 offset) {
    GetGameObject()->SetActive(true);
    _target = &target;
    _state = ArrowState::Show;
    // Compares squared lengths, so any offset shorter than 0.00001 counts as not given.
    if (offset.SqrMagnitude() < ZERO_OFFSET_SQR) {
        const std::vector<CustomTutorialTarget*> marks =
            target.GetGameObject()->GetComponentsInChildren<CustomTutorialTarget>();
        offset = marks.empty() ? Vector3::Zero() : marks.front()->Offset();
    }
    _offset = offset;
    GetTransform().SetPosition(target.Position() + _offset);
}

void TargetArrow::Hide() {
    GetGameObject()->SetActive(false);
    _target = nullptr;
    _state = ArrowState::Hide;
}

void TargetArrow::Tick(float) {
    if (_state != ArrowState::Show)
        return;
    // A target destroyed meanwhile reads as null, and the arrow stays where it last stood.
    if (Transform* target = _target.Get())
        GetTransform().SetPosition(target->Position() + _offset);
}

}  // namespace fl
