/*
 * Routes each game event to analytics or the tutorial, then tells the observer whether it was
 * delivered. Targets are plain pointers that this class does not own, and a missing one makes its
 * events undelivered.
 */
#include "core/AppEventProvider.h"

#include "platform/container/Container.h"

namespace fl {

void AppEventProvider::Inject(Container& container) {
    SetTargets(container.TryResolve<IAnalyticsEvents>(), container.TryResolve<ITutorialEvents>());
}

void AppEventProvider::SetTargets(IAnalyticsEvents* analytics, ITutorialEvents* tutorial) {
    _analytics = analytics;
    _tutorial = tutorial;
}

void AppEventProvider::TriggerEvent(AppEventType type, GameEvents gameEvent, const EventArgs& list) {
    bool delivered = false;
    switch (type) {
        case AppEventType::Analytics:
            if (_analytics) {
                _analytics->SendEvent(gameEvent, list);
                delivered = true;
            }
            break;
        case AppEventType::Tutorial:
            // SaveLoaded passes without asking IsPlaying; other events are dropped while no
            // tutorial plays.
            if (_tutorial && (gameEvent == GameEvents::SaveLoaded || _tutorial->IsPlaying())) {
                _tutorial->OnAction(gameEvent, list);
                delivered = true;
            }
            break;
    }
    // Runs after the target has handled the event, so an event triggered inside a handler is
    // reported before the outer one.
    Report(type, gameEvent, list, delivered);
}

void AppEventProvider::TriggerEvent(GameEvents gameEvent, const EventArgs& list) {
    TriggerEvent(AppEventType::Analytics, gameEvent, list);
}

void AppEventProvider::Report(AppEventType type, GameEvents gameEvent, const EventArgs& list, bool delivered) const {
    if (_observer) _observer(type, gameEvent, list, delivered);
}

}  // namespace fl
