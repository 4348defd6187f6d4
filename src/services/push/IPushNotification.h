#pragma once

#include <string>

#include "services/sdk/LocalNotification.h"

namespace fl {

// A platform's way of showing local notifications while the game is not running.
class IPushNotification {
public:
    virtual ~IPushNotification() = default;
    virtual void Init() = 0;
    // Shows a notification `timer` seconds from now under `id`.
    virtual void SendNotification(int id, const std::string& title, const std::string& text, int timer) = 0;
    // Replaces the scheduled notification `id`.
    virtual void UpdateScheduledNotification(int id, const std::string& title, const std::string& text,
                                             int timer) = 0;
    virtual LocalNotification CreateNotification(int, const std::string&, const std::string&, int) {
        return {};
    }
    // Takes back the notification `id` if it has not fired yet.
    virtual void CancelNotification(int) {}
};

}  // namespace fl
