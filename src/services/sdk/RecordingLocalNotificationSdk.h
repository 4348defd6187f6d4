#pragma once

#include "services/sdk/ILocalNotificationSdk.h"
#include "services/sdk/SdkCallLog.h"

namespace fl {

// The shipped local-notification service: every call goes to the SDK call log. The wall-clock
// fire time is left out so that a replay's record is the same every run.
class RecordingLocalNotificationSdk final : public ILocalNotificationSdk {
public:
    static constexpr const char* SDK = "local_notifications";

    // Args: id, name, description, importance.
    void RegisterChannel(const std::string& id, const std::string& name, const std::string& description,
                         int importance) override {
        SdkCallLog::Record({SDK, "RegisterChannel", {id, name, description, importance}});
    }
    // Args: id, channel, title, text, small icon, large icon, seconds until it fires.
    void SendNotification(const LocalNotification& notification, int id,
                          const std::string& channel) override {
        SdkCallLog::Record({SDK, "SendNotification", Args(id, channel, notification)});
    }
    void UpdateScheduledNotification(int id, const LocalNotification& notification,
                                     const std::string& channel) override {
        SdkCallLog::Record({SDK, "UpdateScheduledNotification", Args(id, channel, notification)});
    }
    // Args: id.
    void CancelNotification(int id) override { SdkCallLog::Record({SDK, "CancelNotification", {id}}); }

private:
    static EventArgs Args(int id, const std::string& channel, const LocalNotification& notification) {
        return {id,
                channel,
                notification.Title,
                notification.Text,
                notification.SmallIcon,
                notification.LargeIcon,
                notification.FireInSeconds};
    }
};

}  // namespace fl
