#pragma once

#include <functional>
#include <memory>

#include "services/analytics/IAnalyticsWrapper.h"
#include "platform/time/SteadyClock.h"
#include "services/sdk/IDesignAnalyticsSdk.h"
#include "services/sdk/IPublisherAnalyticsSdk.h"
#include "services/sdk/ITelemetrySdk.h"

namespace fl {

// Reports level start and finish to the design-event, telemetry and publisher SDKs; every other
// event is ignored.
class DesignAnalyticsWrapper final : public IAnalyticsWrapper {
public:
    static constexpr const char* LEVEL_START_EVENT = "level_start:{0}";
    static constexpr const char* LEVEL_FINISH_EVENT = "level_finish:{0}";

    // The shipped SDKs. A level's length is measured on `clock`, never on the wall clock, which
    // may jump by an hour or more while the level is played.
    explicit DesignAnalyticsWrapper(SteadyClock clock = {});

    IAnalyticsWrapper& Init(const std::function<void()>& onInitialized) override;
    void SendEvent(GameEvents eventType, const EventArgs& parameters) override;

    // The latest level start on the clock; the clock's start before the first.
    std::chrono::nanoseconds StartTime() const { return _time; }

private:
    SteadyClock _clock;
    std::unique_ptr<IDesignAnalyticsSdk> _design;
    std::unique_ptr<IPublisherAnalyticsSdk> _publisher;
    std::unique_ptr<ITelemetrySdk> _telemetry;
    std::chrono::nanoseconds _time{0};
};

}  // namespace fl
