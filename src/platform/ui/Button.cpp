/*
 * Click asks CanClick first, so a disabled, inactive or soon to be destroyed button does not raise
 * OnClick.
 */
#include "platform/ui/Button.h"

#include "platform/scene/GameObject.h"

namespace fl {

bool Button::CanClick() const {
    const GameObject* object = GetGameObject();
    return _interactable && Enabled() && object && object->ActiveInHierarchy() && !IsDestroyRequested();
}

bool Button::Click() {
    if (!CanClick()) return false;
    OnClick();
    return true;
}

}  // namespace fl
