#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "services/push/IPushNotification.h"

namespace fl {

class Container;
class GameSettings;
class ILocalNotificationSdk;
class Runtime;

// Local reminders scheduled by the game itself. When the game goes to the background it
// schedules each of its notifications (today one: a reminder a day later), with the title and text
// of the "{id}_PUSH_TITLE" / "{id}_PUSH_TEXT" tokens in the player's language; when it comes back
// it takes them back, so none fires while the player plays. Switched off in the settings, nothing
// is scheduled and whatever was is taken back.
class PushNotificationSystem {
public:
    static constexpr int OFFLINE_ID = 10000;
    // The reminder comes a day after the player left.
    static constexpr int OFFLINE_DELAY = 24 * 60 * 60;

    PushNotificationSystem();
    ~PushNotificationSystem();
    PushNotificationSystem(const PushNotificationSystem&) = delete;
    PushNotificationSystem& operator=(const PushNotificationSystem&) = delete;

    // Settings, device facts and the frame's focus changes come from the container and the running
    // engine; the adapter is the Android one over the recorded local-notification service.
    void Inject(Container& container);
    // For tests and other platforms: the adapter to use (initialised here) and the settings.
    void Setup(std::unique_ptr<IPushNotification> notifications, GameSettings* settings);

    // `active` is true while the game is in the foreground.
    void UpdateNotifications(bool active);
    // Seconds until notification `identifier` should fire; negative for none.
    int GetTime(int identifier) const;

    const std::vector<int>& Identifiers() const { return _identifiers; }
    bool IsScheduled(int identifier) const { return _scheduled.count(identifier) > 0; }

private:
    void OnFocusChanged(bool focused);
    void OnSettingsChanged();
    void CancelAll();

    GameSettings* _settings = nullptr;
    Runtime* _runtime = nullptr;
    std::unique_ptr<ILocalNotificationSdk> _sdk;
    std::unique_ptr<IPushNotification> _notifications;
    std::vector<int> _identifiers{OFFLINE_ID};
    std::set<int> _scheduled;
};

}  // namespace fl
