#pragma once

#include "core/GameEvents.h"
#include "platform/events/EventArgs.h"

namespace fl {

// What the game's event router needs of the tutorial: whether it plays, and its action hook.
// The tutorial system implements it; without one, tutorial events reach nobody.
class ITutorialEvents {
public:
    virtual ~ITutorialEvents() = default;
    virtual bool IsPlaying() const = 0;
    virtual void OnAction(GameEvents gameEvent, const EventArgs& list) = 0;
};

// What the router needs of analytics: one entry point for game events.
class IAnalyticsEvents {
public:
    virtual ~IAnalyticsEvents() = default;
    virtual void SendEvent(GameEvents gameEvent, const EventArgs& list) = 0;
};

}  // namespace fl
