#pragma once

#include <memory>
#include <vector>

#include "core/ITutorialEvents.h"
#include "platform/events/Event.h"
#include "platform/time/SteadyClock.h"
#include "services/analytics/IAnalyticsWrapper.h"
#include "services/sdk/ServicesSettings.h"

namespace fl {

// Fans game events out to the analytics adapters: design events first, then attribution.
// The event router reaches it as IAnalyticsEvents (bind it WithInterfaces<IAnalyticsEvents>).
class AnalyticsSystem final : public IAnalyticsEvents {
public:
    // The shipped adapters: the attribution token from the services settings, level times on the
    // game's steady clock.
    AnalyticsSystem(const ServicesSettings& settings, const SteadyClock& clock);

    // Starts every adapter in list order. OnConnected is raised from inside the first adapter,
    // so its handlers run before the later SDKs start. Meant to run once.
    void Connect();
    void SendEvent(GameEvents gameEvent, const EventArgs& list) override;

    Event<> OnConnected;

private:
    std::vector<std::unique_ptr<IAnalyticsWrapper>> _analyticsWrappers;
};

}  // namespace fl
