#pragma once

#include <memory>
#include <string>

#include "services/analytics/IAnalyticsWrapper.h"
#include "services/sdk/IAttributionSdk.h"

namespace fl {

// Starts the install-attribution SDK; it takes no game events.
class AttributionWrapper final : public IAnalyticsWrapper {
public:
    // The token is build configuration (ServicesSettings.AttributionAppToken).
    explicit AttributionWrapper(std::string appToken);

    // Starts attribution; never calls `onInitialized`.
    IAnalyticsWrapper& Init(const std::function<void()>& onInitialized) override;
    void SendEvent(GameEvents, const EventArgs&) override {}

    void InitAttribution(const std::string& appToken);

private:
    std::string _appToken;
    std::unique_ptr<IAttributionSdk> _sdk;
};

}  // namespace fl
