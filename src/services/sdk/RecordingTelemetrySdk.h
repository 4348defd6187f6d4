#pragma once

#include "services/sdk/ITelemetrySdk.h"
#include "services/sdk/SdkCallLog.h"

namespace fl {

// The shipped telemetry SDK: every call goes to the SDK call log.
class RecordingTelemetrySdk final : public ITelemetrySdk {
public:
    static constexpr const char* SDK = "telemetry";

    void Initialize() override { SdkCallLog::Record({SDK, "Initialize", {}}); }
    void CustomEvent(const std::string& eventName) override {
        SdkCallLog::Record({SDK, "CustomEvent", {eventName}});
    }
};

}  // namespace fl
