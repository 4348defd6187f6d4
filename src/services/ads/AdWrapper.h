#pragma once

#include "platform/events/Event.h"
#include "services/ads/AdResult.h"

namespace fl {

// Base of the ad-network adapters. An adapter reports the end of a rewarded video or an
// interstitial through the two events, with the network's error code.
class AdWrapper {
public:
    virtual ~AdWrapper() = default;

    virtual void Init() = 0;
    virtual void ShowReward() = 0;
    virtual void ShowInter() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual bool RewardAvailable() = 0;
    virtual bool InterAvailable() = 0;
    virtual void ShowDebugger() = 0;

    Event<AdResult, int> OnRewardEnded;
    Event<AdResult, int> OnInterEnded;
};

}  // namespace fl
