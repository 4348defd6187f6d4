/*
 * Passes a click on the backdrop on to the window's close button, looked up at click time, so
 * without one the click does nothing.
 */
#include "ui/windows/WindowBack.h"

#include "platform/scene/GameObject.h"
#include "ui/windows/CloseWindowButton.h"

namespace fl {

void WindowBack::Init(CloseWindowButton* closeButton) {
    _button = GetGameObject()->GetComponent<BaseButton>();
    if (_button)
        _button->SetCallback({this, &WindowBack::OnPressedClose});
    _closeWindowButton = closeButton;
}

void WindowBack::OnPressedClose() {
    if (CloseWindowButton* closeButton = _closeWindowButton.Get())
        closeButton->OnClick();
}

}  // namespace fl
