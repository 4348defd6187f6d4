#pragma once

#include "services/sdk/IAdMediationSdk.h"
#include "services/sdk/SdkCallLog.h"

namespace fl {

// The shipped ad-mediation SDK: every call goes to the SDK call log, the SDK key masked.
class RecordingAdMediationSdk final : public IAdMediationSdk {
public:
    static constexpr const char* SDK = "ad_mediation";

    void SetSdkKey(const std::string& sdkKey) override {
        SdkCallLog::Record({SDK, "SetSdkKey", {SdkCallLog::Mask(sdkKey)}});
    }
    void SetUserId(const std::string& userId) override { SdkCallLog::Record({SDK, "SetUserId", {userId}}); }
    void SetVerboseLogging(bool enabled) override {
        SdkCallLog::Record({SDK, "SetVerboseLogging", {enabled}});
    }
    void Initialize() override { SdkCallLog::Record({SDK, "Initialize", {}}); }
};

}  // namespace fl
