/*
 * Ties a HUD button's press to the window its type calls for. Only the skills type opens one;
 * another type, or a missing window system, makes the press do nothing.
 */
#include "ui/windows/game/MainWindowButton.h"

#include "ui/windows/WindowsSystem.h"
#include "ui/windows/game/SkillsWindow.h"

namespace fl {

void MainWindowButton::Init(WindowsSystem& windows) {
    if (BaseButton* button = _button.Get())
        button->SetCallback({this, &MainWindowButton::OnPressedButton});
    BaseGamePlayElement::Init(windows);
}

void MainWindowButton::OnPressedButton() {
    if (_type != GamePlayElement::SkillsButton || !Windows)
        return;
    Windows->OpenWindow<SkillsWindow>();
}

}  // namespace fl
