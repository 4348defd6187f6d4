#pragma once

#include <string>

#include "services/sdk/LocalNotification.h"

namespace fl {

// The device's local-notification service: one channel, notifications scheduled under the
// game's own identifiers.
class ILocalNotificationSdk {
public:
    virtual ~ILocalNotificationSdk() = default;
    // Importance on the service's scale: none 0, low 2, default 3, high 4.
    virtual void RegisterChannel(const std::string& id, const std::string& name,
                                 const std::string& description, int importance) = 0;
    virtual void SendNotification(const LocalNotification& notification, int id,
                                  const std::string& channel) = 0;
    virtual void UpdateScheduledNotification(int id, const LocalNotification& notification,
                                             const std::string& channel) = 0;
    virtual void CancelNotification(int id) = 0;
};

}  // namespace fl
