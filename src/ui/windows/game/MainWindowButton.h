#pragma once

#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Ref.h"
#include "ui/windows/BaseButton.h"
#include "ui/windows/BaseGamePlayElement.h"

namespace fl {

// A HUD button found by its kind; the skills kind opens the skills window.
class MainWindowButton final : public BaseGamePlayElement {
    FL_COMPONENT(MainWindowButton)

public:
    BaseButton* Button() const { return _button.Get(); }

    // Wires the button (when one is set), then records the element's place.
    void Init(WindowsSystem& windows) override;
    void OnPressedButton();

    void Fields(FieldVisitor& v) override {
        BaseGamePlayElement::Fields(v);
        v("_button", _button);
    }

private:
    Ref<BaseButton> _button;
};

}  // namespace fl
