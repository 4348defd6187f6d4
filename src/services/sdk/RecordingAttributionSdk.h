#pragma once

#include "platform/scene/EnumNames.h"
#include "services/sdk/IAttributionSdk.h"
#include "services/sdk/SdkCallLog.h"

namespace fl {

// The shipped attribution SDK: every call goes to the SDK call log, the app token masked.
class RecordingAttributionSdk final : public IAttributionSdk {
public:
    static constexpr const char* SDK = "attribution";

    void CreateSdkObject() override { SdkCallLog::Record({SDK, "CreateSdkObject", {}}); }
    // Args: masked token, environment, log-level suppression allowed, log level, background sending.
    void Start(const AttributionConfig& config) override {
        SdkCallLog::Record({SDK,
                            "Start",
                            {SdkCallLog::Mask(config.AppToken), std::string(EnumName(config.Environment)),
                             config.AllowSuppressLogLevel, std::string(EnumName(config.LogLevel)),
                             config.SendInBackground}});
    }
};

}  // namespace fl
