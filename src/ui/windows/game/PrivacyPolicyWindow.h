/*
 * Shows the privacy notice with buttons for continuing and for reading the linked documents. Scene
 * references come through Fields and services through Inject, so both must be in place before the
 * buttons can do their work.
 */
#pragma once

#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Ref.h"
#include "platform/ui/TextLabel.h"
#include "ui/windows/BaseButton.h"
#include "ui/windows/BaseWindow.h"

namespace fl {

class ProjectSettings;
class UrlOpener;
class WindowsSystem;

// The privacy notice with links to the terms and the privacy policy.
class PrivacyPolicyWindow final : public BaseWindow {
    FL_COMPONENT(PrivacyPolicyWindow)

public:
    PrivacyPolicyWindow() = default;
    // Leaves the service pointers null: a copy has its widgets but needs its own Inject before its
    // buttons act.
    PrivacyPolicyWindow(const PrivacyPolicyWindow& other)
        : BaseWindow(other),
          _title(other._title),
          _text(other._text),
          _continueButton(other._continueButton),
          _termsButton(other._termsButton),
          _privacyButton(other._privacyButton) {}

    void Inject(Container& container) override;
    void Init() override;
    void UpdateLocalization() override;

    void OnPressedContinue();
    void OnPressedTerms();
    void OnPressedPrivacy();

    void Fields(FieldVisitor& v) override;

private:
    Ref<TextLabel> _title;
    Ref<TextLabel> _text;
    Ref<BaseButton> _continueButton;
    Ref<BaseButton> _termsButton;
    Ref<BaseButton> _privacyButton;
    // Null until Inject, and still null afterwards if the container lacks the service.
    ProjectSettings* _projectSettings = nullptr;
    WindowsSystem* _windows = nullptr;
    UrlOpener* _urlOpener = nullptr;
};

}  // namespace fl
