/*
 * Turns ad requests from the game into calls on one ad wrapper, and the wrapper's results into
 * analytics events. ShowReward and ShowInter store the placement, report the request and then show
 * the ad if the checks allow it; when the wrapper raises its end event, the matching handler
 * reports the outcome with that stored placement. Only rewarded videos go on to tell listeners,
 * through OnCompleted. Flags, event provider and wrapper may each be null, and each use checks for
 * that.
 */
#include "services/ads/AdSystem.h"

#include "core/AppEventProvider.h"
#include "core/GameFlags.h"
#include "platform/container/Container.h"
#include "platform/device/DeviceInfo.h"
#include "platform/io/Log.h"
#include "services/ads/MediationWrapper.h"
#include "services/sdk/ServicesSettings.h"

namespace fl {

AdSystem::AdSystem() = default;

AdSystem::AdSystem(std::unique_ptr<AdWrapper> wrapper) {
    Attach(std::move(wrapper));
}

void AdSystem::Inject(Container& container) {
    SetCollaborators(container.TryResolve<GameFlags>(), container.TryResolve<AppEventProvider>());
    // A wrapper given to the constructor is kept, and a second Inject refreshes the collaborators
    // without starting another SDK.
    if (_currentWrapper)
        return;
    std::string userId;
    if (DeviceInfo* device = container.TryResolve<DeviceInfo>()) {
        userId = device->UniqueIdentifier();
    } else {
        Log::Warning("AdSystem: no device info bound; the ad SDK gets an empty user id");
    }
    std::string sdkKey;
    if (const ServicesSettings* services = container.TryResolve<ServicesSettings>()) {
        sdkKey = services->AdSdkKey;
    } else {
        Log::Warning("AdSystem: no services settings bound; the ad SDK gets an empty key");
    }
    Attach(std::make_unique<MediationWrapper>(std::move(sdkKey), std::move(userId)));
}

void AdSystem::SetCollaborators(GameFlags* flags, AppEventProvider* appEventProvider) {
    _flags = flags;
    _appEventProvider = appEventProvider;
}

void AdSystem::Attach(std::unique_ptr<AdWrapper> wrapper) {
    _currentWrapper = std::move(wrapper);
    if (!_currentWrapper)
        return;
    _currentWrapper->Init();
    // Handlers are added after Init has returned, so they hear only results raised from here on.
    _currentWrapper->OnRewardEnded.Add(this, &AdSystem::OnRewardEnded);
    _currentWrapper->OnInterEnded.Add(this, &AdSystem::OnInterEnded);
}

bool AdSystem::TutorialFinished() const {
    // Missing flags count as an unfinished tutorial, which holds back rewarded videos and
    // interstitials.
    return _flags && _flags->Has(GameFlag::TutorialFinished);
}

void AdSystem::Report(GameEvents gameEvent, bool withPlacement) {
    if (!_appEventProvider)
        return;
    EventArgs list;
    // The placement travels as a plain int in the first argument, so None is sent as 0; banner
    // events leave the list empty.
    if (withPlacement)
        list.emplace_back(static_cast<int>(_currentPlacement));
    _appEventProvider->TriggerEvent(AppEventType::Analytics, gameEvent, list);
}

void AdSystem::ShowReward(AdPlacement placement) {
    _currentPlacement = placement;
    // Reported before the checks, so requests made during the tutorial or with no ad available are
    // counted too. Such a request raises no OnCompleted, which comes only from OnRewardEnded.
    Report(GameEvents::RewardRequest);
    if (_currentWrapper && TutorialFinished() && _currentWrapper->RewardAvailable())
        _currentWrapper->ShowReward();
}

void AdSystem::ShowInter(AdPlacement placement) {
    _currentPlacement = placement;
    Report(GameEvents::InterRequest);
    if (_currentWrapper && TutorialFinished() && _currentWrapper->InterAvailable())
        _currentWrapper->ShowInter();
}

// Unlike the two requests above, the banner does not wait for the tutorial and leaves the stored
// placement untouched.
void AdSystem::ShowBanner() {
    if (_currentWrapper)
        _currentWrapper->ShowBanner();
    Report(GameEvents::BannerShowed, false);
}

void AdSystem::HideBanner() {
    if (_currentWrapper)
        _currentWrapper->HideBanner();
    Report(GameEvents::BannerHidden, false);
}

void AdSystem::ShowDebugger() {
    if (_currentWrapper)
        _currentWrapper->ShowDebugger();
}

// Picks the event and whether the reward is earned: Clicked gives RewardClicked and true, while
// Canceled gives RewardCanceled and false.
void AdSystem::OnRewardEnded(AdResult result, int) {
    GameEvents gameEvent = GameEvents::RewardShowed;
    bool earned = false;
    switch (result) {
        case AdResult::Watched:
            earned = true;
            break;
        case AdResult::Clicked:
            // A click on the video counts as watched.
            gameEvent = GameEvents::RewardClicked;
            earned = true;
            break;
        case AdResult::Canceled:
            gameEvent = GameEvents::RewardCanceled;
            break;
        case AdResult::ErrorLoaded:
            gameEvent = GameEvents::RewardErrorLoaded;
            break;
        case AdResult::ErrorDisplay:
            gameEvent = GameEvents::RewardErrorDisplay;
            break;
        default:
            return;  // a value the network should not send: nothing to report
    }
    // Analytics goes first: a listener that asks for another ad from OnCompleted overwrites the
    // stored placement, and this event must still carry the old one.
    Report(gameEvent);
    OnCompleted.Invoke(earned);
}

void AdSystem::OnInterEnded(AdResult result, int) {
    switch (result) {
        // A cancelled interstitial was still shown.
        case AdResult::Watched:
        case AdResult::Clicked:
        case AdResult::Canceled:
            Report(GameEvents::InterShowed);
            break;
        case AdResult::ErrorLoaded:
            Report(GameEvents::InterErrorLoaded);
            break;
        case AdResult::ErrorDisplay:
            Report(GameEvents::InterErrorDisplay);
            break;
        default:
            break;
    }
}

}  // namespace fl
