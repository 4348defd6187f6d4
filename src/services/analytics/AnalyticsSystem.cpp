/*
 * Owns the analytics adapters and passes the start and each game event to them in the order the
 * constructor added them.
 */
#include "services/analytics/AnalyticsSystem.h"

#include "services/analytics/AttributionWrapper.h"
#include "services/analytics/DesignAnalyticsWrapper.h"
#include "platform/time/SteadyClock.h"
#include "services/sdk/ServicesSettings.h"

namespace fl {

AnalyticsSystem::AnalyticsSystem(const ServicesSettings& settings, const SteadyClock& clock) {
    _analyticsWrappers.push_back(std::make_unique<DesignAnalyticsWrapper>(clock));
    _analyticsWrappers.push_back(std::make_unique<AttributionWrapper>(settings.AttributionAppToken));
}

void AnalyticsSystem::Connect() {
    // Both adapters get this callback, but only DesignAnalyticsWrapper calls it, so one Connect
    // raises OnConnected once.
    const std::function<void()> connected = [this] { OnConnected.Invoke(); };
    for (auto& wrapper : _analyticsWrappers)
        wrapper->Init(connected);
}

void AnalyticsSystem::SendEvent(GameEvents gameEvent, const EventArgs& list) {
    for (auto& wrapper : _analyticsWrappers)
        wrapper->SendEvent(gameEvent, list);
}

}  // namespace fl
