#pragma once

#include <string>

namespace fl {

// A notification as the device's local-notification service takes it. An empty record (no title)
// stands for "nothing to show".
struct LocalNotification {
    std::string Title;
    std::string Text;
    std::string SmallIcon;
    std::string LargeIcon;
    // Seconds from now, and the local wall-clock time that makes ("2026-12-26 09:30:00").
    int FireInSeconds = 0;
    std::string FireTime;

    bool Empty() const { return Title.empty() && Text.empty(); }
};

}  // namespace fl
