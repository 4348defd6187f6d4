#pragma once

#include "services/analytics/IAnalyticsWrapper.h"

namespace fl {

// An adapter with no SDK behind it; the analytics system does not list it.
class VantorWrapper final : public IAnalyticsWrapper {
public:
    IAnalyticsWrapper& Init(const std::function<void()>&) override { return *this; }
    void SendEvent(GameEvents, const EventArgs&) override {}
};

}  // namespace fl
