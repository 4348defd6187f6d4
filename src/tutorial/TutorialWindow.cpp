/*
 * Shows and hides the tip through its object's active flag. TipOpened is raised on every Open,
 * TipClosed only when a showing tip goes away.
 */
#include "tutorial/TutorialWindow.h"

#include "platform/scene/GameObject.h"

namespace fl {

void TutorialWindow::Open(const std::string& text) {
    if (TextLabel* label = _tipText.Get())
        label->SetText(text);
    if (!Showing())
        GetGameObject()->SetActive(true);
    TipOpened.Invoke(text);
}

void TutorialWindow::Close() {
    // Read before the object goes inactive: afterwards Showing() is false and TipClosed would
    // never be raised.
    const bool wasShowing = Showing();
    GetGameObject()->SetActive(false);
    if (wasShowing)
        TipClosed.Invoke();
}

bool TutorialWindow::Showing() const {
    return GetGameObject()->ActiveSelf() && Enabled();
}

std::string TutorialWindow::TipText() const {
    const TextLabel* label = _tipText.Get();
    return label ? label->Text() : std::string();
}

}  // namespace fl
