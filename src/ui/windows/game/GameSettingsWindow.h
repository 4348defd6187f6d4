#pragma once

#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Ref.h"
#include "platform/ui/TextLabel.h"
#include "ui/windows/BaseButton.h"
#include "ui/windows/BaseWindow.h"

namespace fl {

class GameSettings;
class IPreferenceStore;
class ProjectSettings;
class UrlOpener;

// The player's switches (music, sound, notifications), the legal links and the rate-us link.
class GameSettingsWindow final : public BaseWindow {
    FL_COMPONENT(GameSettingsWindow)

public:
    // Written (empty) when the player asks to rate the game.
    static constexpr const char* IS_APP_RATED_KEY = "IsAppRated";
    // Ad-debugger taps wrap to 0 on reaching this many.
    static constexpr int AD_DEBUGGER_TAPS = 3;

    GameSettingsWindow() = default;
    GameSettingsWindow(const GameSettingsWindow& other);

    // Game settings, the opener and the store are looked up here; any of them may be missing.
    void Inject(Container& container) override;
    void Init() override;
    void UpdateLocalization() override;

    void OnPressedMusic();
    void OnPressedSound();
    void OnPressedNotifications();
    // Development builds only: counts taps, wrapping after three.
    void OnPressedAdDebugger();
    void OnPressedRateUs();
    void OnPressedTerms();
    void OnPressedPrivacy();

    int TapsAdDebugger() const { return _tapsAdDebugger; }

    void Fields(FieldVisitor& v) override;

private:
    Ref<TextLabel> _title;
    Ref<TextLabel> _musicText;
    Ref<TextLabel> _soundText;
    Ref<TextLabel> _notificationsText;
    Ref<TextLabel> _rateGameText;
    Ref<BaseButton> _musicButton;
    Ref<BaseButton> _soundButton;
    Ref<BaseButton> _termsButton;
    Ref<BaseButton> _privacyButton;
    Ref<BaseButton> _notificationsButton;
    Ref<BaseButton> _adDebuggerButton;
    Ref<BaseButton> _cheatsButton;
    Ref<BaseButton> _rateUsButton;

    ProjectSettings* _projectSettings = nullptr;
    GameSettings* _gameSettings = nullptr;
    UrlOpener* _urlOpener = nullptr;
    IPreferenceStore* _preferences = nullptr;
    int _tapsAdDebugger = 0;
};

}  // namespace fl
