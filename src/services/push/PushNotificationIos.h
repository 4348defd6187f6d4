#pragma once

#include "services/push/IPushNotification.h"

namespace fl {

// The iOS adapter: accepts every call and shows nothing.
class PushNotificationIos final : public IPushNotification {
public:
    void Init() override {}
    void SendNotification(int, const std::string&, const std::string&, int) override {}
    void UpdateScheduledNotification(int, const std::string&, const std::string&, int) override {}
};

}  // namespace fl
