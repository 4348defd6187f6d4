#pragma once

#include "platform/scene/Ref.h"
#include "ui/windows/BaseUIView.h"

namespace fl {

class BaseButton;
class CloseWindowButton;

// A window's clickable backdrop: a click on it is a click on the window's close button, with the
// same interactable check, tutorial gate, events and sound.
class WindowBack : public BaseUIView {
    FL_COMPONENT(WindowBack)

public:
    WindowBack() = default;
    // Wiring happens at Init; a copy is wired by its own window.
    WindowBack(const WindowBack& other) : BaseUIView(other) {}

    void Init(CloseWindowButton* closeButton);
    void OnPressedClose();

    BaseButton* BackButton() const { return _button.Get(); }
    CloseWindowButton* CloseButton() const { return _closeWindowButton.Get(); }

private:
    Ref<BaseButton> _button;
    Ref<CloseWindowButton> _closeWindowButton;
};

}  // namespace fl
