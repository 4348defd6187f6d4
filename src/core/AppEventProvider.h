#pragma once

#include <functional>

#include "core/GameEvents.h"
#include "core/ITutorialEvents.h"
#include "platform/events/EventArgs.h"

namespace fl {

class Container;

// The single entry point through which gameplay reports game events. Analytics events go to the
// analytics system; tutorial events reach the tutorial only while it plays (SaveLoaded always).
class AppEventProvider {
public:
    // Every call, delivered or not, for the runner's trace: (route, event, arguments, delivered).
    using Observer = std::function<void(AppEventType, GameEvents, const EventArgs&, bool)>;

    AppEventProvider() = default;
    // Collaborators come from the container; either may be missing.
    void Inject(Container& container);
    void SetTargets(IAnalyticsEvents* analytics, ITutorialEvents* tutorial);
    void SetObserver(Observer observer) { _observer = std::move(observer); }
    const Observer& GetObserver() const { return _observer; }

    void TriggerEvent(AppEventType type, GameEvents gameEvent, const EventArgs& list = {});
    // Always to analytics.
    void TriggerEvent(GameEvents gameEvent, const EventArgs& list = {});

private:
    void Report(AppEventType type, GameEvents gameEvent, const EventArgs& list, bool delivered) const;

    IAnalyticsEvents* _analytics = nullptr;
    ITutorialEvents* _tutorial = nullptr;
    Observer _observer;
};

}  // namespace fl
