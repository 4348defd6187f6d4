#pragma once

#include <functional>
#include <memory>

#include "services/analytics/IAnalyticsWrapper.h"
#include "services/connectivity/DateTime.h"
#include "services/sdk/IDesignAnalyticsSdk.h"
#include "services/sdk/IPublisherAnalyticsSdk.h"
#include "services/sdk/ITelemetrySdk.h"

namespace fl {

// Reports level start and finish to the design-event, telemetry and publisher SDKs; every other
// event is ignored.
class DesignAnalyticsWrapper final : public IAnalyticsWrapper {
public:
    using Clock = std::function<DateTime()>;

    static constexpr const char* LEVEL_START_EVENT = "level_start:{0}";
    static constexpr const char* LEVEL_FINISH_EVENT = "level_finish:{0}";

    // The shipped SDKs on the device's local clock; tests pass their own clock.
    explicit DesignAnalyticsWrapper(Clock clock = LocalNow);

    IAnalyticsWrapper& Init(const std::function<void()>& onInitialized) override;
    void SendEvent(GameEvents eventType, const EventArgs& parameters) override;

    // The latest level start; MIN_DATE_TIME before the first.
    DateTime StartTime() const { return _time; }

private:
    Clock _clock;
    std::unique_ptr<IDesignAnalyticsSdk> _design;
    std::unique_ptr<IPublisherAnalyticsSdk> _publisher;
    std::unique_ptr<ITelemetrySdk> _telemetry;
    DateTime _time = MIN_DATE_TIME;
};

}  // namespace fl
