#pragma once

#include <functional>

#include "core/GameEvents.h"
#include "platform/events/EventArgs.h"

namespace fl {

// One analytics adapter: starts its SDKs and translates game events for them.
class IAnalyticsWrapper {
public:
    virtual ~IAnalyticsWrapper() = default;
    // Starts the adapter's SDKs and returns the adapter; may call `onInitialized` once its
    // analytics are up.
    virtual IAnalyticsWrapper& Init(const std::function<void()>& onInitialized) = 0;
    virtual void SendEvent(GameEvents eventType, const EventArgs& parameters) = 0;
};

}  // namespace fl
