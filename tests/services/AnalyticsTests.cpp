/*
 * These tests follow game events to the outside analytics SDKs, whose calls are recorded instead
 * of sent. The AnalyticsSystem tests cover the start-up order in Connect and the way events travel
 * from AppEventProvider to the SDKs. The DesignAnalyticsWrapper tests cover the level timer: a
 * level start stores the clock's time, and a level finish turns the time since then into the
 * attempt number. A clock moved by hand makes those numbers exact.
 */
#include <gtest/gtest.h>

#include "core/AppEventProvider.h"
#include "platform/container/Container.h"
#include "platform/io/LogCapture.h"
#include "services/SdkCallCapture.h"
#include "services/analytics/AnalyticsSystem.h"
#include "services/analytics/DesignAnalyticsWrapper.h"
#include "services/sdk/ServicesSettings.h"

namespace fl::test {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// A clock the test moves by hand.
// Elapsed time set by the test.
struct ManualClock {
    // Starts well away from zero, so a stored start time can be told from the 0ns of a wrapper
    // that has seen no level start.
    std::chrono::nanoseconds now = 9h;
    // The returned clock reads now through this object, so changes made later are seen by a
    // wrapper that already holds the clock. The ManualClock must stay in place and outlive that
    // wrapper.
    SteadyClock Get() {
        return SteadyClock([this] { return now; });
    }
};

TEST(AnalyticsSystem, ConnectStartsEverySdkAndRaisesOnConnectedBeforeTelemetryAndAttribution) {
    LogCapture log;
    SdkCallCapture sdk;
    AnalyticsSystem analytics(ServicesSettings::LoadFromContent(), SteadyClock());
    // A snapshot of how many SDK calls had been made when OnConnected fired. The final call list
    // alone could not show where the event falls.
    size_t callsWhenConnected = 0;
    int connected = 0;
    analytics.OnConnected.Add(&analytics, [&] {
        ++connected;
        callsWhenConnected = sdk.calls.size();
    });
    analytics.Connect();

    EXPECT_EQ(sdk.Names(), (std::vector<std::string>{
                               "design_analytics.Initialize", "publisher_analytics.GameStarted",
                               "telemetry.Initialize", "attribution.CreateSdkObject", "attribution.Start"}));
    EXPECT_EQ(connected, 1);
    EXPECT_EQ(callsWhenConnected, 2u);  // the loading pipeline moves on before telemetry starts
    // Shipped token, masked; production, log-level suppression allowed, info, background sending.
    EXPECT_EQ(sdk.ArgsOf(4), R"(["k2wp…","Production",true,"Info",true])");
    EXPECT_TRUE(log.Entries().empty());
}

// Default settings and an event without listeners must not cut the start-up short: the same five
// calls are expected.
TEST(AnalyticsSystem, ConnectWithoutSubscribersStillStartsEverySdk) {
    SdkCallCapture sdk;
    AnalyticsSystem analytics(ServicesSettings{}, SteadyClock());
    analytics.Connect();
    EXPECT_EQ(sdk.calls.size(), 5u);
}

TEST(AnalyticsSystem, LevelEventsThroughTheRouterReachTheOutsideSdksOnlyForLevelStartAndFinish) {
    SdkCallCapture sdk;
    Container container;
    ServicesSettings settings;
    SteadyClock clock;
    container.BindInstance(settings);
    container.BindInstance(clock);
    // Binding the interface as well lets the container give this system to AppEventProvider, which
    // is the path the events below take.
    container.Bind<AnalyticsSystem>().WithInterfaces<IAnalyticsEvents>();
    container.Bind<AppEventProvider>();
    AppEventProvider& events = container.Resolve<AppEventProvider>();

    events.TriggerEvent(GameEvents::RewardRequest, {0});
    events.TriggerEvent(GameEvents::BannerShowed);
    events.TriggerEvent(GameEvents::BuyPoint, {1, 2, 3});
    // Connect is not called in this test, so there are no start-up calls to subtract, and an empty
    // list means these three events were not forwarded.
    EXPECT_TRUE(sdk.calls.empty());

    events.TriggerEvent(GameEvents::LevelStart, {3});
    events.TriggerEvent(GameEvents::LevelFinish, {3});
    // Each level event fans out to three SDK calls in a fixed order, so indexes 0 to 2 belong to
    // the start and 3 to 5 to the finish.
    EXPECT_EQ(sdk.Names(),
              (std::vector<std::string>{"design_analytics.NewDesignEvent", "telemetry.CustomEvent",
                                        "publisher_analytics.LevelStarted", "design_analytics.NewDesignEvent",
                                        "telemetry.CustomEvent", "publisher_analytics.LevelCompleted"}));
    EXPECT_EQ(sdk.ArgsOf(0), R"(["level_start:3"])");
    EXPECT_EQ(sdk.ArgsOf(1), R"(["level_start:3"])");
    // A level start has no time to measure yet, so its attempt number is 0.
    EXPECT_EQ(sdk.ArgsOf(2), "[3,0]");
    EXPECT_EQ(sdk.ArgsOf(3), R"(["level_finish:3"])");
    EXPECT_EQ(sdk.ArgsOf(4), R"(["level_finish:3"])");
}

// The attempt is what remains after whole minutes are taken away: 75 s gives 15, 60 s gives 0, and
// an hour and 7 s gives 7. It is not the total number of seconds played.
TEST(DesignAnalyticsWrapper, AttemptNumberIsTheSecondsPartOfTheLevelTime) {
    struct Case {
        seconds played;
        int attempt;
    };
    for (const Case& c : {Case{75s, 15}, Case{59s, 59}, Case{60s, 0}, Case{3600s + 7s, 7}}) {
        // A new capture for each case keeps the indexes fixed: three calls from the start, then
        // three from the finish, the last of them at index 5.
        SdkCallCapture sdk;
        ManualClock clock;
        DesignAnalyticsWrapper wrapper(clock.Get());
        wrapper.SendEvent(GameEvents::LevelStart, {5});
        EXPECT_EQ(wrapper.StartTime(), clock.now);
        // With 59 s played the clock moves 59.4 s and the answer is 59. The 60 s case moves 60.4 s
        // and still gives 0.
        clock.now += c.played + 400ms;  // part seconds do not count
        wrapper.SendEvent(GameEvents::LevelFinish, {5});
        EXPECT_EQ(sdk.ArgsOf(5), "[5," + std::to_string(c.attempt) + "]") << c.played.count() << " s";
    }
}

TEST(DesignAnalyticsWrapper, OtherEventsLeaveTheStartTimeAndTheSdksAlone) {
    SdkCallCapture sdk;
    ManualClock clock;
    DesignAnalyticsWrapper wrapper(clock.Get());
    EXPECT_EQ(wrapper.StartTime(), 0ns);
    for (GameEvents other : {GameEvents::RewardShowed, GameEvents::InterShowed, GameEvents::SaveLoaded,
                             GameEvents::BoatStopped, GameEvents::BuyPoint})
        wrapper.SendEvent(other, {7});
    EXPECT_EQ(wrapper.StartTime(), 0ns);
    EXPECT_TRUE(sdk.calls.empty());
}

TEST(DesignAnalyticsWrapper, AFinishWithoutAStartMeasuresFromTheClocksStart) {
    SdkCallCapture sdk;
    ManualClock clock;
    clock.now = 2h + 42s + 10ms;
    DesignAnalyticsWrapper wrapper(clock.Get());
    wrapper.SendEvent(GameEvents::LevelFinish, {2});
    // Only the finish was sent, so there are three calls and the attempt sits at index 2, not 5.
    ASSERT_EQ(sdk.calls.size(), 3u);
    EXPECT_EQ(sdk.ArgsOf(2), "[2,42]");
}

// The device clock set back during a level (or a daylight-saving change) once gave -45.
TEST(DesignAnalyticsWrapper, AClockThatStepsBackNeverGivesANegativeAttempt) {
    SdkCallCapture sdk;
    ManualClock clock;
    DesignAnalyticsWrapper wrapper(clock.Get());
    wrapper.SendEvent(GameEvents::LevelStart, {4});
    // The clock goes from 9 h to 8 h 0 min 15 s, which makes the elapsed time minus 59 min 45 s.
    // Its seconds part would be -45, and the expected attempt is 0.
    clock.now -= 1h - 15s;
    wrapper.SendEvent(GameEvents::LevelFinish, {4});
    EXPECT_EQ(sdk.ArgsOf(5), "[4,0]");
}

// Covers an empty argument list and a string where the id belongs. The text "3" is not converted
// to a number. Each bad event costs one warning, and the bad start leaves the start time
// untouched.
TEST(DesignAnalyticsWrapper, ALevelEventWithoutAnIntIdIsOneWarningAndNotSent) {
    LogCapture log;
    SdkCallCapture sdk;
    DesignAnalyticsWrapper wrapper;
    wrapper.SendEvent(GameEvents::LevelStart, {});
    wrapper.SendEvent(GameEvents::LevelFinish, {std::string("3")});
    EXPECT_TRUE(sdk.calls.empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_EQ(wrapper.StartTime(), 0ns);
}

}  // namespace
}  // namespace fl::test
