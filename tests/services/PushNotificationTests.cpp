/*
 * These tests check when the daily reminder is scheduled, replaced and cancelled.
 * PushNotificationSystem decides what to do when focus changes or the setting is switched, and
 * passes it to the platform adapter, which calls the notification SDK. The fixture puts a fake SDK
 * under the Android adapter and compares its calls as text. One test lets the container build the
 * system and reads the shared SDK call log instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/GameSettings.h"
#include "content/Localization.h"
#include "content/PrettyPrint.h"
#include "platform/Runtime.h"
#include "platform/container/Container.h"
#include "services/push/PushNotificationAndroid.h"
#include "services/push/PushNotificationIos.h"
#include "services/push/PushNotificationSystem.h"
#include "services/sdk/ILocalNotificationSdk.h"
#include "services/sdk/SdkCallLog.h"
#include "support/EngineFixture.h"

namespace fl::test {
namespace {

// The device's notification service as calls written down.
class FakeNotificationSdk final : public ILocalNotificationSdk {
public:
    void RegisterChannel(const std::string& id, const std::string& name, const std::string& description,
                         int importance) override {
        calls.push_back("channel " + id + " " + name + " " + description + " " + std::to_string(importance));
    }
    // Sending and updating are written with different first words, so a test can tell a new
    // reminder from a replaced one even though the rest of the line is the same.
    void SendNotification(const LocalNotification& n, int id, const std::string& channel) override {
        calls.push_back("send " + std::to_string(id) + " " + channel + " " + Describe(n));
    }
    void UpdateScheduledNotification(int id, const LocalNotification& n,
                                     const std::string& channel) override {
        calls.push_back("update " + std::to_string(id) + " " + channel + " " + Describe(n));
    }
    void CancelNotification(int id) override { calls.push_back("cancel " + std::to_string(id)); }

    // Joins all the compared fields with bars, so one string comparison covers the texts, the
    // icons, the delay and the fire time.
    static std::string Describe(const LocalNotification& n) {
        return n.Title + "|" + n.Text + "|" + n.SmallIcon + "|" + n.LargeIcon + "|" +
               std::to_string(n.FireInSeconds) + "|" + n.FireTime;
    }
    std::vector<std::string> calls;
};

class PushNotificationTest : public EngineFixture {
protected:
    PushNotificationTest() {
        // Each key holds the Russian text first and the English one second.
        localization.Data() = {{"10000_push_title", {"Паром ждёт!", "The boat is waiting!"}},
                               {"10000_push_text", {"Пассажиры ждут.", "Come back!"}}};
        localization.SetLanguage(Language::En);
        PrettyPrint::Init(localization);
        // Reminders are opt-in: a new player's settings have them switched off.
        EXPECT_TRUE(settings.DisablePushNotifications());
        // Must be switched on here, since with the default setting no reminder would be scheduled.
        settings.DisablePushNotifications(false);
        // Setup registers the channel at once, so that is the first recorded call in each test.
        // The function passed in formats the fire time from the delay alone, giving "in 86400",
        // which keeps the expected text free of the real clock.
        system.Setup(
            std::make_unique<PushNotificationAndroid>(
                sdk, "app.test", "Test Game", [](int seconds) { return "in " + std::to_string(seconds); }),
            &settings);
    }
    ~PushNotificationTest() override { PrettyPrint::Init(emptyLocalization); }

    Localization localization;
    Localization emptyLocalization;
    GameSettings settings;
    FakeNotificationSdk sdk;
    PushNotificationSystem system;
};

// The argument tells whether the game has focus. Losing it sends the reminder, losing it again
// updates the same id, and gaining it cancels.
TEST_F(PushNotificationTest, LeavingTheGameSchedulesADailyReminderThatComingBackTakesBack) {
    ASSERT_EQ(sdk.calls, (std::vector<std::string>{"channel app.test Test Game Generic notifications 4"}));
    // One day in seconds, 24 times 3600. An id the system does not know gives a negative time.
    EXPECT_EQ(system.GetTime(PushNotificationSystem::OFFLINE_ID), 86400);
    EXPECT_LT(system.GetTime(42), 0);

    system.UpdateNotifications(false);
    EXPECT_EQ(sdk.calls.back(),
              "send 10000 app.test The boat is waiting!|Come back!|small_icon|large_icon|86400|in 86400");
    system.UpdateNotifications(false);  // still in the background: the reminder is replaced, not doubled
    EXPECT_EQ(sdk.calls.back(),
              "update 10000 app.test The boat is waiting!|Come back!|small_icon|large_icon|86400|in 86400");
    system.UpdateNotifications(true);
    EXPECT_EQ(sdk.calls.back(), "cancel 10000");
    EXPECT_FALSE(system.IsScheduled(PushNotificationSystem::OFFLINE_ID));
    // The count is remembered because the last call would still read as a cancel if a second one
    // were made.
    const size_t count = sdk.calls.size();
    system.UpdateNotifications(true);  // nothing scheduled: nothing to take back
    EXPECT_EQ(sdk.calls.size(), count);

    // The texts are looked up when the reminder is scheduled, so a change of language takes effect
    // without another Setup.
    localization.SetLanguage(Language::Ru);
    system.UpdateNotifications(false);
    EXPECT_EQ(sdk.calls.back(),
              "send 10000 app.test Паром ждёт!|Пассажиры ждут.|small_icon|large_icon|86400|in 86400");
}

TEST_F(PushNotificationTest, SwitchedOffInTheSettingsNothingIsScheduledAndWhatWasIsTakenBack) {
    system.UpdateNotifications(false);
    ASSERT_TRUE(system.IsScheduled(PushNotificationSystem::OFFLINE_ID));
    // Changing the setting cancels the reminder by itself, without waiting for the next
    // UpdateNotifications. The setting is checked again when focus is lost, so nothing new is
    // scheduled either.
    settings.DisablePushNotifications(true);
    EXPECT_EQ(sdk.calls.back(), "cancel 10000");
    const size_t count = sdk.calls.size();
    system.UpdateNotifications(false);
    EXPECT_EQ(sdk.calls.size(), count);
    EXPECT_FALSE(system.IsScheduled(PushNotificationSystem::OFFLINE_ID));
}

TEST_F(PushNotificationTest, TheFrameFocusDrivesTheShippedSystemThroughTheRecordedService) {
    std::vector<SdkCall> recorded;
    // The log is shared by the whole process and the sink writes into a local vector, so it must
    // be removed before that vector goes away. It is added before the container is built in order
    // to catch the channel registration.
    const int sink = SdkCallLog::AddSink([&recorded](const SdkCall& call) { recorded.push_back(call); });
    Container container(&scene());
    container.BindInstance(settings).NonLazy();
    container.Bind<PushNotificationSystem>().NonLazy();
    container.FinishInstall();
    ASSERT_FALSE(recorded.empty());
    EXPECT_EQ(recorded.front().call, "RegisterChannel");

    // UpdateNotifications is not called here. The runtime's focus change has to reach the system
    // that the container built.
    runtime.SetFocused(false);
    ASSERT_EQ(recorded.back().call, "SendNotification");
    // The delay in seconds is the last recorded argument and is stored as an int.
    EXPECT_EQ(std::get<int>(recorded.back().args.back()), 86400);
    runtime.SetFocused(true);
    EXPECT_EQ(recorded.back().call, "CancelNotification");
    SdkCallLog::RemoveSink(sink);
}

// The iOS adapter takes the same calls but produces nothing: the notification it creates is empty
// even when given a title, a text and a delay.
TEST_F(PushNotificationTest, TheIosAdapterAcceptsEverythingAndShowsNothing) {
    PushNotificationIos ios;
    ios.Init();
    ios.SendNotification(1, "t", "x", 5);
    ios.UpdateScheduledNotification(1, "t", "x", 5);
    ios.CancelNotification(1);
    EXPECT_TRUE(ios.CreateNotification(1, "t", "x", 5).Empty());
}

}  // namespace
}  // namespace fl::test
