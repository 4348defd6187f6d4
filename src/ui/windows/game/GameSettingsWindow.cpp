/*
 * Turns presses in the settings window into changed settings, opened links and a stored
 * preference. Init ties the buttons to their handlers, and the handlers work through service
 * pointers that Inject fills, skipping a step whose service is missing. The switches read the
 * current value and write its opposite, so the window keeps no copy that could drift from the
 * settings.
 */
#include "ui/windows/game/GameSettingsWindow.h"

#include "content/GameSettings.h"
#include "content/PrettyPrint.h"
#include "content/ProjectSettings.h"
#include "platform/container/Container.h"
#include "platform/device/UrlOpener.h"
#include "platform/io/IPreferenceStore.h"
#include "ui/windows/game/GameTexts.h"

namespace fl {

// Only the scene references are copied. The service pointers start null until the copy has its own
// Inject, and its tap count starts at 0.
GameSettingsWindow::GameSettingsWindow(const GameSettingsWindow& other)
    : BaseWindow(other),
      _title(other._title),
      _musicText(other._musicText),
      _soundText(other._soundText),
      _notificationsText(other._notificationsText),
      _rateGameText(other._rateGameText),
      _musicButton(other._musicButton),
      _soundButton(other._soundButton),
      _termsButton(other._termsButton),
      _privacyButton(other._privacyButton),
      _notificationsButton(other._notificationsButton),
      _adDebuggerButton(other._adDebuggerButton),
      _cheatsButton(other._cheatsButton),
      _rateUsButton(other._rateUsButton) {}

void GameSettingsWindow::Inject(Container& container) {
    BaseWindow::Inject(container);
    _projectSettings = container.TryResolve<ProjectSettings>();
    _gameSettings = container.TryResolve<GameSettings>();
    _urlOpener = container.TryResolve<UrlOpener>();
    _preferences = container.TryResolve<IPreferenceStore>();
}

void GameSettingsWindow::Init() {
    if (BaseButton* button = _musicButton.Get())
        button->SetCallback({this, &GameSettingsWindow::OnPressedMusic});
    if (BaseButton* button = _soundButton.Get())
        button->SetCallback({this, &GameSettingsWindow::OnPressedSound});
    if (BaseButton* button = _notificationsButton.Get())
        button->SetCallback({this, &GameSettingsWindow::OnPressedNotifications});
    if (BaseButton* button = _adDebuggerButton.Get())
        button->SetCallback({this, &GameSettingsWindow::OnPressedAdDebugger});
    if (BaseButton* button = _rateUsButton.Get())
        button->SetCallback({this, &GameSettingsWindow::OnPressedRateUs});
    // The link buttons keep whatever else their callback does.
    if (BaseButton* button = _termsButton.Get())
        button->AddCallback({this, &GameSettingsWindow::OnPressedTerms});
    if (BaseButton* button = _privacyButton.Get())
        button->AddCallback({this, &GameSettingsWindow::OnPressedPrivacy});
    BaseWindow::Init();
}

void GameSettingsWindow::UpdateLocalization() {
    // A label that the scene leaves unassigned is skipped, so one gap does not stop the others
    // from being translated.
    const auto set = [](const Ref<TextLabel>& label, const char* token) {
        if (TextLabel* text = label.Get())
            text->SetText(PrettyPrint::ToLocalized(token));
    };
    set(_title, "TASK_LIST");
    set(_musicText, "MUSIC");
    set(_soundText, "SOUND");
    set(_notificationsText, "NOTIFICATIONS");
    set(_rateGameText, "RATE_GAMES");
}

void GameSettingsWindow::OnPressedMusic() {
    // The setting is a mute flag, so false means the music plays and a press then writes true.
    if (_gameSettings)
        _gameSettings->SetMuteMusic(!_gameSettings->IsMuteMusic());
}

void GameSettingsWindow::OnPressedSound() {
    if (_gameSettings)
        _gameSettings->SetMuteSound(!_gameSettings->IsMuteSound());
}

void GameSettingsWindow::OnPressedNotifications() {
    // Stored in the negative as well: when the flag is false, a press writes true and turns
    // notifications off.
    if (_gameSettings)
        _gameSettings->SetDisablePushNotification(!_gameSettings->IsDisablePushNotifications());
}

void GameSettingsWindow::OnPressedAdDebugger() {
    // Without project settings the build counts as a release one, and the tap is ignored.
    if (!_projectSettings || !_projectSettings->DevBuild)
        return;
    // The count runs 0, 1, 2 and back to 0: at 2 the next tap gives 2 + 1 >= 3 and resets it, so 3
    // itself is never stored.
    _tapsAdDebugger = _tapsAdDebugger + 1 >= AD_DEBUGGER_TAPS ? 0 : _tapsAdDebugger + 1;
}

void GameSettingsWindow::OnPressedRateUs() {
    if (_projectSettings)
        OpenLink(_urlOpener, _projectSettings->GooglePlayLink);
    // Independent of the link above: the key is written even when there are no project settings to
    // take a link from.
    if (_preferences) {
        _preferences->SetString(IS_APP_RATED_KEY, "");
        // Kept across runs like every other preference.
        _preferences->Save();
    }
}

void GameSettingsWindow::OnPressedTerms() {
    // OpenLink copes with a missing opener itself, so only the project settings need a check here.
    if (_projectSettings)
        OpenLink(_urlOpener, _projectSettings->TermsLink);
}

void GameSettingsWindow::OnPressedPrivacy() {
    if (_projectSettings)
        OpenLink(_urlOpener, _projectSettings->PrivacyLink);
}

void GameSettingsWindow::Fields(FieldVisitor& v) {
    // The base class's fields are visited first, then this window's scene references. Services and
    // the tap count are left out, since they belong to the running instance.
    BaseWindow::Fields(v);
    v("_title", _title);
    v("_musicText", _musicText);
    v("_soundText", _soundText);
    v("_notificationsText", _notificationsText);
    v("_rateGameText", _rateGameText);
    v("_musicButton", _musicButton);
    v("_soundButton", _soundButton);
    v("_termsButton", _termsButton);
    v("_privacyButton", _privacyButton);
    v("_notificationsButton", _notificationsButton);
    v("_adDebuggerButton", _adDebuggerButton);
    v("_cheatsButton", _cheatsButton);
    v("_rateUsButton", _rateUsButton);
}

}  // namespace fl
