/*
 * These tests drive AdSystem from two sides. In the fixture a scripted wrapper stands in for the
 * ad network, so a request goes in through AdSystem and shows up in the wrapper's call list, while
 * an ad result is injected by invoking the wrapper's own events. What AdSystem makes of it comes
 * out as analytics events through AppEventProvider and as a flag from OnCompleted. The two
 * container tests instead let the container build AdSystem and check which SDK calls its start-up
 * records.
 */
#include <gtest/gtest.h>

#include "core/AppEventProvider.h"
#include "core/GameFlags.h"
#include "platform/container/Container.h"
#include "platform/device/DeviceInfo.h"
#include "platform/io/LogCapture.h"
#include "platform/io/MemoryPreferenceStore.h"
#include "services/SdkCallCapture.h"
#include "services/ads/AdSystem.h"
#include "services/sdk/ServicesSettings.h"

namespace fl::test {
namespace {

// An ad network the test drives: answers availability as told, counts show calls, and reports
// results when the test says so.
struct ScriptedWrapper : AdWrapper {
    // One switch answers for both rewarded and interstitial ads, so a test cannot make just one
    // kind available.
    bool available = true;
    std::vector<std::string> calls;
    void Init() override { calls.push_back("Init"); }
    void ShowReward() override { calls.push_back("ShowReward"); }
    void ShowInter() override { calls.push_back("ShowInter"); }
    void ShowBanner() override { calls.push_back("ShowBanner"); }
    void HideBanner() override { calls.push_back("HideBanner"); }
    bool RewardAvailable() override { return available; }
    bool InterAvailable() override { return available; }
    void ShowDebugger() override { calls.push_back("ShowDebugger"); }
};

// Keeps each event together with its arguments, in arrival order, so tests can check the sequence
// and the payload separately.
struct Analytics : IAnalyticsEvents {
    std::vector<std::pair<GameEvents, EventArgs>> received;
    void SendEvent(GameEvents gameEvent, const EventArgs& list) override {
        received.emplace_back(gameEvent, list);
    }
    // Drops the arguments, so that a whole sequence of events can be compared in one expectation.
    std::vector<GameEvents> Events() const {
        std::vector<GameEvents> events;
        for (const auto& [gameEvent, list] : received)
            events.push_back(gameEvent);
        return events;
    }
};

class AdSystemTest : public ::testing::Test {
protected:
    // The system is wired in full here: a provider with one analytics target, the wrapper, the
    // flags and a completion listener. The flags start without TutorialFinished, and a test that
    // wants ads shown must set it first.
    AdSystemTest() {
        events.SetTargets(&analytics, nullptr);
        auto owned = std::make_unique<ScriptedWrapper>();
        // The raw pointer has to be taken before the move. Afterwards owned is null, and the tests
        // would have no way to reach the wrapper.
        wrapper = owned.get();
        ads = std::make_unique<AdSystem>(std::move(owned));
        ads->SetCollaborators(&flags, &events);
        ads->OnCompleted.Add(this, [this](bool earned) { completed.push_back(earned); });
    }

    // The order of these members matters. The analytics, provider and flags are declared before
    // ads, which is handed pointers to the provider and the flags, so they are destroyed after it.
    Analytics analytics;
    AppEventProvider events;
    GameFlags flags;
    // Not owned: ads holds the wrapper, and this pointer is good only as long as ads exists.
    ScriptedWrapper* wrapper = nullptr;
    std::unique_ptr<AdSystem> ads;
    std::vector<bool> completed;
};

// Reporting a request and showing an ad are separate steps. The event goes out on each call, while
// the wrapper is asked to show only when the tutorial is finished and an ad is available. Five
// calls are made here, so five events are expected, but only the last two calls reach the wrapper.
TEST_F(AdSystemTest, RequestsAreReportedButShowNothingUntilTheTutorialIsFinished) {
    ads->ShowReward(AdPlacement::None);
    ads->ShowInter(AdPlacement::None);
    EXPECT_EQ(wrapper->calls,
              (std::vector<std::string>{"Init"}));  // started by the constructor, nothing shown

    // From here the tutorial no longer holds ads back, which leaves availability as the only
    // condition that can.
    flags.Set(GameFlag::TutorialFinished);
    wrapper->available = false;
    ads->ShowReward(AdPlacement::None);  // nothing available: still silent
    wrapper->available = true;
    ads->ShowReward(AdPlacement::None);
    ads->ShowInter(AdPlacement::None);

    EXPECT_EQ(wrapper->calls, (std::vector<std::string>{"Init", "ShowReward", "ShowInter"}));
    EXPECT_EQ(analytics.Events(),
              (std::vector<GameEvents>{GameEvents::RewardRequest, GameEvents::InterRequest,
                                       GameEvents::RewardRequest, GameEvents::RewardRequest,
                                       GameEvents::InterRequest}));
    // Each request was made with AdPlacement::None and carries the single argument 0.
    for (const auto& [gameEvent, list] : analytics.received)
        EXPECT_EQ(list, (EventArgs{0})) << EnumName(gameEvent);
    // Asking for an ad completes nothing. OnCompleted waits for a result from the wrapper, and
    // none was raised.
    EXPECT_TRUE(completed.empty());
}

// A click counts as earned just like a full watch, while canceling or either error does not. The
// listener is told in all five cases, so whoever waits for the ad is released even when it failed.
TEST_F(AdSystemTest, RewardResultsMapToTheirEventAndWhetherTheRewardWasEarned) {
    struct Case {
        AdResult result;
        GameEvents reported;
        bool earned;
    };
    const Case cases[] = {{AdResult::Watched, GameEvents::RewardShowed, true},
                          {AdResult::Clicked, GameEvents::RewardClicked, true},
                          {AdResult::Canceled, GameEvents::RewardCanceled, false},
                          {AdResult::ErrorLoaded, GameEvents::RewardErrorLoaded, false},
                          {AdResult::ErrorDisplay, GameEvents::RewardErrorDisplay, false}};
    for (const Case& c : cases) {
        // The fixture is shared by all the cases, so both records are emptied to leave exactly one
        // entry to check per result.
        analytics.received.clear();
        completed.clear();
        // The result is raised without a ShowReward before it, which shows that the mapping does
        // not depend on an earlier request. The 42 is not passed on: the event still carries just
        // 0.
        wrapper->OnRewardEnded.Invoke(c.result, 42);
        // An assert rather than an expect, because the lines below index the first element.
        ASSERT_EQ(analytics.received.size(), 1u) << EnumName(c.result);
        EXPECT_EQ(analytics.received[0].first, c.reported) << EnumName(c.result);
        EXPECT_EQ(analytics.received[0].second, (EventArgs{0}));
        EXPECT_EQ(completed, (std::vector<bool>{c.earned})) << EnumName(c.result);
    }
}

// Interstitials have a coarser mapping than rewarded ads: watched, clicked and canceled all report
// InterShowed, and only the two errors have events of their own. Five results therefore give three
// equal events followed by two different ones.
TEST_F(AdSystemTest, InterstitialResultsReportShownOrTheErrorAndNeverComplete) {
    const std::pair<AdResult, GameEvents> cases[] = {{AdResult::Watched, GameEvents::InterShowed},
                                                     {AdResult::Clicked, GameEvents::InterShowed},
                                                     {AdResult::Canceled, GameEvents::InterShowed},
                                                     {AdResult::ErrorLoaded, GameEvents::InterErrorLoaded},
                                                     {AdResult::ErrorDisplay, GameEvents::InterErrorDisplay}};
    for (const auto& [result, reported] : cases)
        wrapper->OnInterEnded.Invoke(result, 0);
    EXPECT_EQ(
        analytics.Events(),
        (std::vector<GameEvents>{GameEvents::InterShowed, GameEvents::InterShowed, GameEvents::InterShowed,
                                 GameEvents::InterErrorLoaded, GameEvents::InterErrorDisplay}));
    // OnCompleted is about rewards, so no interstitial result may raise it, not even a watched
    // one.
    EXPECT_TRUE(completed.empty());
}

TEST_F(AdSystemTest, AnUnknownResultRaisesNothing) {
    // The casts make values that match none of the handled results, one tried on each handler.
    // Such a value must be dropped whole, with neither an event nor a completion.
    wrapper->OnRewardEnded.Invoke(static_cast<AdResult>(5), 0);
    wrapper->OnInterEnded.Invoke(static_cast<AdResult>(-1), 0);
    EXPECT_TRUE(analytics.received.empty());
    EXPECT_TRUE(completed.empty());
}

// TutorialFinished is not set here, so this also shows that banners and the debugger are not held
// back by the tutorial as the other ads are.
TEST_F(AdSystemTest, BannerCallsReachTheWrapperAndReportWithoutArguments) {
    ads->ShowBanner();
    ads->HideBanner();
    ads->ShowDebugger();
    EXPECT_EQ(wrapper->calls, (std::vector<std::string>{"Init", "ShowBanner", "HideBanner", "ShowDebugger"}));
    // Three calls give two events, since opening the debugger is not reported. The assert guards
    // the indexing below.
    ASSERT_EQ(analytics.Events(),
              (std::vector<GameEvents>{GameEvents::BannerShowed, GameEvents::BannerHidden}));
    EXPECT_TRUE(analytics.received[0].second.empty());
    EXPECT_TRUE(analytics.received[1].second.empty());
}

TEST_F(AdSystemTest, WithoutAnEventProviderResultsStillComplete) {
    // Replaces the provider from the constructor with none and keeps the flags.
    ads->SetCollaborators(&flags, nullptr);
    // With no provider the request has nowhere to report to and must simply pass. The result is
    // then injected by hand, and the completion has to arrive although no event can.
    ads->ShowReward(AdPlacement::None);
    wrapper->OnRewardEnded.Invoke(AdResult::Clicked, 0);
    EXPECT_TRUE(analytics.received.empty());
    EXPECT_EQ(completed, (std::vector<bool>{true}));
}

// The container path: the shipped mediation wrapper over the recording SDK.
TEST(AdSystemInContainer, StartsTheMediationSdkWithTheMaskedKeyAndTheDeviceId) {
    // Both captures must exist before FinishInstall, because the SDK calls are made while the
    // container builds AdSystem.
    LogCapture log;
    SdkCallCapture sdk;
    MemoryPreferenceStore prefs;
    DeviceInfo device(prefs, "com.ferryline", "Ferryline", 7);
    ServicesSettings services = ServicesSettings::LoadFromContent();
    Container container;
    container.BindInstance(device);
    container.BindInstance(services);
    container.Bind<GameFlags>();
    // NonLazy makes FinishInstall build the system, so the SDK has started before anything
    // resolves it.
    container.Bind<AdSystem>().NonLazy();
    container.FinishInstall();

    const std::string id = device.UniqueIdentifier();
    EXPECT_TRUE(DeviceInfo::IsUuid(id));
    EXPECT_EQ(sdk.Names(),
              (std::vector<std::string>{"ad_mediation.SetSdkKey", "ad_mediation.SetUserId",
                                        "ad_mediation.SetVerboseLogging", "ad_mediation.Initialize"}));
    // The recorded key is cut to its first characters and an ellipsis, so the full key does not
    // appear in the call record.
    EXPECT_EQ(sdk.ArgsOf(0), R"(["Qm7r…"])");
    // The expected text is put together at run time, because the id comes from the device object
    // and is not a constant.
    EXPECT_EQ(sdk.ArgsOf(1), "[\"" + id + "\"]");
    EXPECT_EQ(sdk.ArgsOf(2), "[true]");
    EXPECT_TRUE(log.Entries().empty());

    // The shipped wrapper is always available and shows nothing, once the tutorial is done.
    container.Resolve<GameFlags>().Set(GameFlag::TutorialFinished);
    container.Resolve<AdSystem>().ShowReward(AdPlacement::None);
    // Still the four start-up calls: showing a reward through the shipped wrapper adds none.
    EXPECT_EQ(sdk.calls.size(), 4u);
}

// Neither DeviceInfo nor GameFlags is bound. The system must still be built and make all four
// start-up calls, with an empty string as the user id.
TEST(AdSystemInContainer, WithoutDeviceInfoTheUserIdIsEmptyWithOneLogLine) {
    LogCapture log;
    SdkCallCapture sdk;
    ServicesSettings services;
    Container container;
    container.BindInstance(services);
    container.Bind<AdSystem>().NonLazy();
    container.FinishInstall();
    ASSERT_EQ(sdk.calls.size(), 4u);
    EXPECT_EQ(sdk.ArgsOf(1), R"([""])");
    // The two counts together say that the warning is the only entry, so the unbound GameFlags is
    // not logged.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(log.Entries().size(), 1u);
}

}  // namespace
}  // namespace fl::test
