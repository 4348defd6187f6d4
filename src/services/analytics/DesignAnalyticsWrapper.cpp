#include "services/analytics/DesignAnalyticsWrapper.h"

#include <optional>
#include <variant>

#include "platform/io/Format.h"
#include "platform/io/Log.h"
#include "services/sdk/RecordingDesignAnalyticsSdk.h"
#include "services/sdk/RecordingPublisherAnalyticsSdk.h"
#include "services/sdk/RecordingTelemetrySdk.h"

namespace fl {
namespace {

// Level events carry the level id as their first argument; anything else is a caller's bug,
// reported once and not sent.
std::optional<int> LevelIdOf(GameEvents eventType, const EventArgs& parameters) {
    if (!parameters.empty()) {
        if (const int* id = std::get_if<int>(&parameters.front()))
            return *id;
    }
    Log::Warning(Format("Analytics: {0} needs the level id (an int) as its first argument; not sent",
                        EnumName(eventType)));
    return std::nullopt;
}

}  // namespace

DesignAnalyticsWrapper::DesignAnalyticsWrapper(SteadyClock clock)
    : _clock(std::move(clock)),
      _design(std::make_unique<RecordingDesignAnalyticsSdk>()),
      _publisher(std::make_unique<RecordingPublisherAnalyticsSdk>()),
      _telemetry(std::make_unique<RecordingTelemetrySdk>()) {}

IAnalyticsWrapper& DesignAnalyticsWrapper::Init(const std::function<void()>& onInitialized) {
    _design->Initialize();
    _publisher->GameStarted();
    // The loading pipeline moves on from here, before telemetry is up.
    if (onInitialized)
        onInitialized();
    _telemetry->Initialize();
    return *this;
}

void DesignAnalyticsWrapper::SendEvent(GameEvents eventType, const EventArgs& parameters) {
    if (eventType != GameEvents::LevelStart && eventType != GameEvents::LevelFinish)
        return;
    const std::optional<int> id = LevelIdOf(eventType, parameters);
    if (!id)
        return;

    const bool start = eventType == GameEvents::LevelStart;
    const std::string name = Format(start ? LEVEL_START_EVENT : LEVEL_FINISH_EVENT, *id);
    _design->NewDesignEvent(name);
    _telemetry->CustomEvent(name);
    if (start) {
        _publisher->LevelStarted(*id, 0);
        _time = _clock.Now();
    } else {
        // The seconds part of the elapsed time (0-59), not its total: what the publisher has
        // always been sent as the attempt number.
        const auto elapsed = _clock.Now() - _time;
        const auto secondsPart = std::chrono::duration_cast<std::chrono::seconds>(elapsed).count() % 60;
        _publisher->LevelCompleted(*id, static_cast<int>(secondsPart));
    }
}

}  // namespace fl
