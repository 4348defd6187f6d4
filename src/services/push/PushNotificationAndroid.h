#pragma once

#include <functional>
#include <string>

#include "services/push/IPushNotification.h"

namespace fl {

class ILocalNotificationSdk;

// The Android adapter: one high-importance channel named after the product, notifications
// scheduled through the device's local-notification service.
class PushNotificationAndroid final : public IPushNotification {
public:
    static constexpr const char* CHANNEL_DESCRIPTION = "Generic notifications";
    static constexpr int CHANNEL_IMPORTANCE = 4;
    static constexpr const char* SMALL_ICON = "small_icon";
    static constexpr const char* LARGE_ICON = "large_icon";

    // The local wall-clock time `seconds` from now, as the record shows it.
    using Clock = std::function<std::string(int seconds)>;

    // The service belongs to the caller and outlives the adapter.
    PushNotificationAndroid(ILocalNotificationSdk& sdk, std::string applicationId, std::string productName,
                            Clock clock = {});

    void Init() override;
    void SendNotification(int id, const std::string& title, const std::string& text, int timer) override;
    void UpdateScheduledNotification(int id, const std::string& title, const std::string& text,
                                     int timer) override;
    LocalNotification CreateNotification(int id, const std::string& title, const std::string& text,
                                         int timer) override;
    void CancelNotification(int id) override;

    const std::string& ChannelId() const { return _channelId; }

    // The device's local time `seconds` from now.
    static std::string LocalTimeIn(int seconds);

private:
    ILocalNotificationSdk& _sdk;
    std::string _applicationId;
    std::string _productName;
    Clock _clock;
    std::string _channelId;
};

}  // namespace fl
