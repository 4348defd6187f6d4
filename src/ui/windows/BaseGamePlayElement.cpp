#include "ui/windows/BaseGamePlayElement.h"

#include "platform/scene/GameObject.h"
#include "ui/windows/BaseButton.h"

namespace fl {

void BaseGamePlayElement::Init(WindowsSystem& windows) {
    Windows = &windows;
    _parent = GetTransform().Parent();
    _rect = RectTransform();
    _defaultPos = _rect ? _rect->AnchoredPosition() : Vector2{};
    // The HUD is live from the start: its buttons take over their controls now.
    if (GetGameObject()->ActiveInHierarchy())
        BaseButton::EnableAll(*GetGameObject());
}

void BaseGamePlayElement::RestorePosition() {
    // A parent that is gone would drop the element at the scene root, off every canvas.
    if (Transform* parent = _parent.Get()) {
        if (_rect) {
            _rect->SetParent(parent, true);
        } else {
            GetTransform().SetParent(parent, true);
        }
    }
    if (_rect)
        _rect->SetAnchoredPosition(_defaultPos);
}

}  // namespace fl
