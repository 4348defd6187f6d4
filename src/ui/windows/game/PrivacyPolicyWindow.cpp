/*
 * Presents the privacy notice, opens the terms and privacy links, and closes on continue. Inject
 * collects the settings that hold the links, the window system used for closing and the opener
 * used for links. Init wires the buttons to their handlers, which do nothing when the settings or
 * window system they need are missing.
 */
#include "ui/windows/game/PrivacyPolicyWindow.h"

#include "content/PrettyPrint.h"
#include "content/ProjectSettings.h"
#include "platform/container/Container.h"
#include "platform/device/UrlOpener.h"
#include "ui/windows/WindowsSystem.h"
#include "ui/windows/game/GameTexts.h"

namespace fl {

void PrivacyPolicyWindow::Inject(Container& container) {
    BaseWindow::Inject(container);
    _projectSettings = container.TryResolve<ProjectSettings>();
    _windows = container.TryResolve<WindowsSystem>();
    _urlOpener = container.TryResolve<UrlOpener>();
}

void PrivacyPolicyWindow::Init() {
    // Added, not set: each button keeps whatever else its callback does.
    if (BaseButton* button = _continueButton.Get())
        button->AddCallback({this, &PrivacyPolicyWindow::OnPressedContinue});
    if (BaseButton* button = _termsButton.Get())
        button->AddCallback({this, &PrivacyPolicyWindow::OnPressedTerms});
    if (BaseButton* button = _privacyButton.Get())
        button->AddCallback({this, &PrivacyPolicyWindow::OnPressedPrivacy});
    BaseWindow::Init();
}

// The continue button is left out, so this call does not change its caption.
void PrivacyPolicyWindow::UpdateLocalization() {
    if (TextLabel* title = _title.Get())
        title->SetText(PrettyPrint::ToLocalized("PRIVACY_TITLE"));
    if (TextLabel* text = _text.Get())
        text->SetText(PrettyPrint::ToLocalized("PRIVACY_TEXT"));
    if (BaseButton* button = _termsButton.Get())
        button->SetText(PrettyPrint::ToLocalized("TERMS_BUTTON_TEXT"));
    if (BaseButton* button = _privacyButton.Get())
        button->SetText(PrettyPrint::ToLocalized("PRIVACY_BUTTON_TEXT"));
}

void PrivacyPolicyWindow::OnPressedContinue() {
    // Closes through the window system instead of calling Close on itself, so the request passes
    // through the system that manages the windows.
    if (_windows)
        _windows->CloseWindow(this);
}

void PrivacyPolicyWindow::OnPressedTerms() {
    // The link is read from the settings at the moment of the press, so a value changed after Init
    // is the one opened.
    if (_projectSettings)
        OpenLink(_urlOpener, _projectSettings->TermsLink);
}

void PrivacyPolicyWindow::OnPressedPrivacy() {
    if (_projectSettings)
        OpenLink(_urlOpener, _projectSettings->PrivacyLink);
}

void PrivacyPolicyWindow::Fields(FieldVisitor& v) {
    BaseWindow::Fields(v);
    v("_title", _title);
    v("_text", _text);
    v("_continueButton", _continueButton);
    v("_termsButton", _termsButton);
    v("_privacyButton", _privacyButton);
}

}  // namespace fl
