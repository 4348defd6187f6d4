#pragma once

#include <string>

namespace fl {

// The ad-mediation SDK's set-up calls; the game's adapter makes no show calls yet.
class IAdMediationSdk {
public:
    virtual ~IAdMediationSdk() = default;
    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetVerboseLogging(bool enabled) = 0;
    virtual void Initialize() = 0;
};

}  // namespace fl
