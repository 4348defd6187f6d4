/*
 * Ties scheduled reminders to the game's focus and to the player's settings. Inject builds the SDK
 * and the adapter, passes the adapter to Setup and then listens for focus changes, which lead to
 * UpdateNotifications. _scheduled remembers which ids were handed to the current adapter, and so
 * decides between sending, updating and cancelling.
 */
#include "services/push/PushNotificationSystem.h"

#include "content/GameSettings.h"
#include "content/PrettyPrint.h"
#include "platform/Runtime.h"
#include "platform/container/Container.h"
#include "platform/device/DeviceInfo.h"
#include "platform/io/Format.h"
#include "services/push/PushNotificationAndroid.h"
#include "services/sdk/RecordingLocalNotificationSdk.h"

namespace fl {
namespace {

constexpr const char* DEFAULT_APPLICATION_ID = "app.ferryline.game";
constexpr const char* DEFAULT_PRODUCT_NAME = "Ferryline";

}  // namespace

// Constructor and destructor are defined here because the unique_ptr to ILocalNotificationSdk
// needs the complete type, which the header only declares.
PushNotificationSystem::PushNotificationSystem() = default;

PushNotificationSystem::~PushNotificationSystem() {
    if (_runtime)
        _runtime->FocusChanged.Remove(this, &PushNotificationSystem::OnFocusChanged);
    if (_settings)
        _settings->NotificationsEvent.Remove(this, &PushNotificationSystem::OnSettingsChanged);
}

void PushNotificationSystem::Inject(Container& container) {
    DeviceInfo* device = container.TryResolve<DeviceInfo>();
    // The adapter keeps a reference to this object, so _sdk is declared before _notifications and
    // is destroyed after it.
    _sdk = std::make_unique<RecordingLocalNotificationSdk>();
    Setup(std::make_unique<PushNotificationAndroid>(
              *_sdk, device ? device->ApplicationIdentifier() : DEFAULT_APPLICATION_ID,
              device ? device->ProductName() : DEFAULT_PRODUCT_NAME),
          container.TryResolve<GameSettings>());
    _runtime = Runtime::Current();
    if (_runtime)
        _runtime->FocusChanged.Add(this, &PushNotificationSystem::OnFocusChanged);
}

void PushNotificationSystem::Setup(std::unique_ptr<IPushNotification> notifications, GameSettings* settings) {
    // Unsubscribing first keeps a repeated Setup from leaving a handler on the former settings.
    if (_settings)
        _settings->NotificationsEvent.Remove(this, &PushNotificationSystem::OnSettingsChanged);
    _settings = settings;
    if (_settings)
        _settings->NotificationsEvent.Add(this, &PushNotificationSystem::OnSettingsChanged);
    _notifications = std::move(notifications);
    // These ids were given to the former adapter; the new one has to get a send before any update.
    _scheduled.clear();
    if (_notifications)
        _notifications->Init();
}

void PushNotificationSystem::UpdateNotifications(bool active) {
    if (!_notifications)
        return;
    // Without settings, notifications count as switched on.
    if (active || (_settings && _settings->DisablePushNotifications())) {
        CancelAll();
        return;
    }
    for (int identifier : _identifiers) {
        const int delay = GetTime(identifier);
        if (delay < 0)
            break;
        const std::string title = PrettyPrint::ToLocalized(Format("{0}_PUSH_TITLE", identifier));
        const std::string text = PrettyPrint::ToLocalized(Format("{0}_PUSH_TEXT", identifier));
        // Losing focus twice in a row replaces the pending reminder and restarts its delay instead
        // of adding a second one.
        if (IsScheduled(identifier))
            _notifications->UpdateScheduledNotification(identifier, title, text, delay);
        else
            _notifications->SendNotification(identifier, title, text, delay);
        _scheduled.insert(identifier);
    }
}

// OFFLINE_ID gives 24 * 60 * 60 = 86400 seconds; other ids give -1.
int PushNotificationSystem::GetTime(int identifier) const {
    return identifier == OFFLINE_ID ? OFFLINE_DELAY : -1;
}

void PushNotificationSystem::OnFocusChanged(bool focused) {
    UpdateNotifications(focused);
}

// Switching notifications back on schedules nothing here; the next loss of focus does.
void PushNotificationSystem::OnSettingsChanged() {
    if (_settings && _settings->DisablePushNotifications())
        CancelAll();
}

// _notifications needs no null check: ids enter _scheduled only while an adapter is set, and Setup
// clears them when it changes.
void PushNotificationSystem::CancelAll() {
    for (int identifier : _scheduled)
        _notifications->CancelNotification(identifier);
    _scheduled.clear();
}

}  // namespace fl
