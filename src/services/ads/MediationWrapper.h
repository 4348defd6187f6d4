#pragma once

#include <memory>
#include <string>

#include "services/ads/AdWrapper.h"
#include "services/sdk/IAdMediationSdk.h"

namespace fl {

// The adapter for the ad-mediation SDK. It only sets the SDK up: its show operations do nothing
// and it never reports a result, while availability is always answered yes.
class MediationWrapper final : public AdWrapper {
public:
    // The key is build configuration (ServicesSettings.AdSdkKey); the user id is the device's
    // unique identifier.
    MediationWrapper(std::string sdkKey, std::string userId);

    // Key, user id, verbose logging on, then the SDK's start without a completion callback.
    void Init() override;
    void ShowReward() override {}
    void ShowInter() override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    bool RewardAvailable() override { return true; }
    bool InterAvailable() override { return true; }
    void ShowDebugger() override {}

private:
    std::string _sdkKey;
    std::string _userId;
    std::unique_ptr<IAdMediationSdk> _sdk;
};

}  // namespace fl
