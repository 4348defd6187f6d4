#pragma once

#include "services/sdk/IDesignAnalyticsSdk.h"
#include "services/sdk/SdkCallLog.h"

namespace fl {

// The shipped design-event SDK: the SDK itself is not part of this build, so each call is
// recorded to the SDK call log.
class RecordingDesignAnalyticsSdk final : public IDesignAnalyticsSdk {
public:
    static constexpr const char* SDK = "design_analytics";

    void Initialize() override { SdkCallLog::Record({SDK, "Initialize", {}}); }
    void NewDesignEvent(const std::string& eventName) override {
        SdkCallLog::Record({SDK, "NewDesignEvent", {eventName}});
    }
};

}  // namespace fl
