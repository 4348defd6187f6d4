#include "ui/windows/game/MainWindowButton.h"

#include "ui/windows/WindowsSystem.h"

namespace fl {

void MainWindowButton::Init(WindowsSystem& windows) {
    if (BaseButton* button = _button.Get())
        button->SetCallback({this, &MainWindowButton::OnPressedButton});
    BaseGamePlayElement::Init(windows);
}

void MainWindowButton::OnPressedButton() {
    if (_type != GamePlayElement::SkillsButton || !Windows)
        return;
    // The skills window arrives with the skills code; until then the press opens nothing.
}

}  // namespace fl
