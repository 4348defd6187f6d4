/*
 * Keeps a label above its target by placing it again on each tick, and hides it once the target is
 * gone.
 */
#include "ui/widgets/MaxText.h"

#include "platform/scene/GameObject.h"

namespace fl {

void MaxText::Show(Transform& target, const std::string& text) {
    _target = &target;
    if (_text)
        _text->SetText(text);
    GetGameObject()->SetActive(true);
    // Places the label at once, so it does not wait at its old position for the next tick.
    Follow();
}

void MaxText::Hide() {
    _target = nullptr;
    if (GetGameObject())
        GetGameObject()->SetActive(false);
}

void MaxText::Tick(float) {
    if (!GetGameObject() || !GetGameObject()->ActiveSelf())
        return;
    // The item went away under the label: nothing left to point at.
    if (!_target) {
        Hide();
        return;
    }
    Follow();
}

void MaxText::Follow() {
    if (Transform* target = _target.Get())
        GetTransform().SetPosition(target->Position() + Vector3(0.f, HEIGHT, 0.f));
}

}  // namespace fl
