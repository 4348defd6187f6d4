#pragma once

#include <memory>

#include "core/GameEvents.h"
#include "platform/events/Event.h"
#include "services/ads/AdPlacement.h"
#include "services/ads/AdResult.h"
#include "services/ads/AdWrapper.h"

namespace fl {

class AppEventProvider;
class Container;
class GameFlags;

// The game's ad facade: rewarded videos, interstitials and a banner. Shows only once the
// tutorial is finished, reports every request and result as an analytics event, and tells
// listeners whether a rewarded video earned its reward.
class AdSystem {
public:
    using AdResult = ::fl::AdResult;

    // For the container: Inject builds and starts the mediation wrapper.
    AdSystem();
    // Takes an adapter (another ad network, tests), starts it and listens to it.
    explicit AdSystem(std::unique_ptr<AdWrapper> wrapper);
    AdSystem(const AdSystem&) = delete;
    AdSystem& operator=(const AdSystem&) = delete;

    // Flags and event provider, either may be missing. Without an adapter yet, builds the
    // mediation wrapper: SDK key from the content's ServicesSettings, user id from DeviceInfo
    // when the container has one (else empty, one log line).
    void Inject(Container& container);
    void SetCollaborators(GameFlags* flags, AppEventProvider* appEventProvider);

    void ShowReward(AdPlacement placement);
    void ShowInter(AdPlacement placement);
    void ShowBanner();
    void HideBanner();
    void ShowDebugger();
    void ClaimReward() {}

    // The adapter reports the end of an ad; `code` is the network's and is not used.
    void OnRewardEnded(AdResult result, int code);
    void OnInterEnded(AdResult result, int code);

    // A rewarded video ended: true when it earned the reward.
    Event<bool> OnCompleted;

private:
    void Attach(std::unique_ptr<AdWrapper> wrapper);
    bool TutorialFinished() const;
    void Report(GameEvents gameEvent, bool withPlacement = true);

    GameFlags* _flags = nullptr;
    AppEventProvider* _appEventProvider = nullptr;
    std::unique_ptr<AdWrapper> _currentWrapper;
    AdPlacement _currentPlacement = AdPlacement::None;
};

}  // namespace fl
