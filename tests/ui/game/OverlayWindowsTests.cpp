/*
 * Runs the overlay windows of the game UI through the inherited fixture and checks what each tap
 * leaves behind: label texts, open and closed windows, stored keys, opened links and connection
 * listeners. A test usually calls Start(), opens a window with OpenSettled, taps buttons by object
 * path, and then reads shared fixture members such as opener, store, settings and connection.
 * Where a tap starts a close, Settle() comes before the closed state is read. One test calls
 * Build() and InitUI() itself, because it has to touch the buttons between the two.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "tutorial/TutorialWindow.h"
#include "ui/game/GameWindowsFixture.h"
#include "ui/windows/game/SkillsWindow.h"

namespace fl::test {
namespace {

class OverlayWindowsTest : public GameWindowsFixture {
protected:
    // The shipped text for the token; it must exist, or the label would just show the token.
    static std::string Shipped(const std::string& token) {
        std::string text = Localization::Instance().Get(token);
        // A missing token may show up as itself or in lower case, so both spellings are refused:
        // for MUSIC, "MUSIC" and "music" fail while "Music" passes.
        std::string lower = token;
        // The unsigned char parameter matters: std::tolower is undefined for a negative char,
        // which a non-ASCII byte can be.
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        // These stay EXPECT, since gtest's ASSERT macros cannot be used in a function that returns
        // a value. The text is returned even on failure, so the caller goes on to the remaining
        // rows.
        EXPECT_NE(text, token);
        EXPECT_NE(text, lower);
        return text;
    }
};

TEST_F(OverlayWindowsTest, FixedTextsComeFromTheLocalisation) {
    Start();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"PrivacyPolicyWindow/Window/Title", "PRIVACY_TITLE"},
        {"PrivacyPolicyWindow/Window/Text", "PRIVACY_TEXT"},
        {"PrivacyPolicyWindow/Window/TermsButton/Label", "TERMS_BUTTON_TEXT"},
        {"PrivacyPolicyWindow/Window/PrivacyButton/Label", "PRIVACY_BUTTON_TEXT"},
        {"GameSettingsWindow/Window/Title", "TASK_LIST"},
        {"GameSettingsWindow/Window/MusicText", "MUSIC"},
        {"GameSettingsWindow/Window/SoundText", "SOUND"},
        {"GameSettingsWindow/Window/NotificationsText", "NOTIFICATIONS"},
        {"GameSettingsWindow/Window/RateGameText", "RATE_GAMES"},
        {"NoConnectionWindow/Window/Title", "NOCONNECTION_TITLE"},
        {"NoConnectionWindow/Window/Text", "NOCONNECTION_TEXT"},
        {"NoConnectionWindow/Window/CheckButton/Label", "NOCONNECTION_BUTTON_TEXT"},
    };
    // The path is streamed into the message because a bare mismatch would not tell which row
    // failed.
    for (const auto& [path, token] : cases)
        EXPECT_EQ(Text(path), Shipped(token)) << path;
}

TEST_F(OverlayWindowsTest, TheDocumentHoldsEveryWindowOnceWithFlagsThatLetTheLevelFlowWork) {
    Start();
    // The two flags are compared with AddToOpenedStack and ToOpenOverStack. No row sets both, and
    // GameWindow sets neither.
    struct Expected {
        BaseWindow* window;
        bool stack;
        bool overStack;
    };
    const std::vector<Expected> cases = {
        {windows->GetWindow<GameWindow>(), false, false},
        {windows->GetWindow<EndLevelWindow>(), true, false},
        {windows->GetWindow<VictoryWindow>(), true, false},
        {windows->GetWindow<MainWindow>(), true, false},
        {windows->GetWindow<GameSettingsWindow>(), false, true},
        {windows->GetWindow<NoConnectionWindow>(), false, true},
        {windows->GetWindow<PrivacyPolicyWindow>(), false, true},
        {windows->GetWindow<LoadingWindow>(), false, true},
        // Over the stack, so the end of a level can still show its window beneath them.
        {windows->GetWindow<SkillsWindow>(), false, true},
        {windows->GetWindow<TutorialWindow>(), false, true},
    };
    // The count makes the table exhaustive: a newly added window fails here until it gets a row
    // with its flags, even when the ten listed ones still pass.
    EXPECT_EQ(windows->All().size(), cases.size());
    for (const Expected& expected : cases) {
        // Fatal on purpose, as the following checks dereference the pointer.
        ASSERT_NE(expected.window, nullptr);
        EXPECT_EQ(expected.window->AddToOpenedStack(), expected.stack) << Name(expected.window);
        EXPECT_EQ(expected.window->ToOpenOverStack(), expected.overStack) << Name(expected.window);
        // Start() must leave the window objects switched off; a window saved as active in the
        // document would be caught here.
        EXPECT_FALSE(expected.window->GetGameObject()->ActiveSelf()) << Name(expected.window);
    }
    // The HUD's counters and its skills button are found by their kinds; the button is wired.
    EXPECT_EQ(windows->GetGamePlayElement(GamePlayElement::Soft)->GetGameObject(),
              &Find("GameWindow/Window/SoftCounter"));
    EXPECT_EQ(windows->GetGamePlayElement(GamePlayElement::Hard)->GetGameObject(),
              &Find("GameWindow/Window/HardCounter"));
    auto* skills =
        dynamic_cast<MainWindowButton*>(windows->GetGamePlayElement(GamePlayElement::SkillsButton));
    ASSERT_NE(skills, nullptr);
    ASSERT_NE(skills->Button(), nullptr);
    // Exactly one listener: zero would mean a dead button, and wiring it a second time would give
    // 2.
    EXPECT_EQ(skills->Button()->Callback.Count(), 1u);
    EXPECT_EQ(skills->Windows, windows);

    // Settings open over the end-of-level window without closing it, and it reopens after.
    levels->LoadNextLevel();
    OpenSettled(windows->OpenWindow<EndLevelWindow>());
    OpenSettled(windows->OpenWindow<GameSettingsWindow>());
    EXPECT_TRUE(Window<EndLevelWindow>().IsOpened());
    Tap("GameSettingsWindow/Window/CloseButton");
    Settle();
    EXPECT_TRUE(Window<GameSettingsWindow>().IsClosed());
    EXPECT_TRUE(Window<EndLevelWindow>().IsOpened());
    // The test never opens GameWindow by hand; it has to be open by now and stay so under the
    // windows that came and went.
    EXPECT_TRUE(Window<GameWindow>().IsOpened());
}

TEST_F(OverlayWindowsTest, SettingsButtonsToggleTheSwitchesAndOpenTheLinks) {
    Start();
    OpenSettled(windows->OpenWindow<GameSettingsWindow>());
    Tap("GameSettingsWindow/Window/MusicButton");
    Tap("GameSettingsWindow/Window/SoundButton");
    Tap("GameSettingsWindow/Window/NotificationsButton");
    // One tap each has flipped the switches. The second tap below goes to music alone, so sound
    // staying muted shows that the switches do not share state.
    EXPECT_TRUE(gameSettings.IsMuteMusic());
    EXPECT_TRUE(gameSettings.IsMuteSound());
    EXPECT_FALSE(gameSettings.IsDisablePushNotifications());  // off at start, so now on
    Tap("GameSettingsWindow/Window/MusicButton");
    EXPECT_FALSE(gameSettings.IsMuteMusic());
    EXPECT_TRUE(gameSettings.IsMuteSound());

    // Checked before the taps, so that the key found afterwards must come from them.
    EXPECT_FALSE(store.HasKey("IsAppRated"));
    Tap("GameSettingsWindow/Window/TermsButton");
    Tap("GameSettingsWindow/Window/PrivacyButton");
    Tap("GameSettingsWindow/Window/RateUsButton");
    EXPECT_EQ(opener.OpenedUrls(),
              (std::vector<std::string>{settings.TermsLink, settings.PrivacyLink, settings.GooglePlayLink}));
    EXPECT_EQ(store.GetString("IsAppRated"), std::optional<std::string>(""));

    // A store link the opener refuses still records the request to rate.
    store.DeleteKey("IsAppRated");
    // The link is replaced while the window is already open, so the tap has to read the current
    // settings. A link remembered from earlier would be opened again and raise the count to 4.
    settings.GooglePlayLink = "market://details?id=ferryline";
    Tap("GameSettingsWindow/Window/RateUsButton");
    EXPECT_EQ(opener.OpenedUrls().size(), 3u);
    EXPECT_TRUE(store.HasKey("IsAppRated"));
    EXPECT_TRUE(Window<GameSettingsWindow>().IsOpened());
}

TEST_F(OverlayWindowsTest, LinkAndContinueButtonsKeepWhatElseTheyDo) {
    // A fatal failure inside Build() only leaves Build() itself; this wrapper ends the test too,
    // before Find touches a scene that was not built.
    ASSERT_NO_FATAL_FAILURE(Build());
    // An authored listener, there before the windows wire their own.
    int earlier = 0;
    for (const char* path :
         {"GameSettingsWindow/Window/TermsButton", "GameSettingsWindow/Window/PrivacyButton",
          "PrivacyPolicyWindow/Window/TermsButton", "PrivacyPolicyWindow/Window/PrivacyButton",
          "PrivacyPolicyWindow/Window/ContinueButton"}) {
        Find(path).GetComponent<BaseButton>()->SetCallback({&earlier, [&earlier] { ++earlier; }});
    }
    // Has to follow the loop above: the windows wire themselves here, and they must add to the
    // listener already present instead of replacing it.
    InitUI();
    OpenSettled(windows->OpenWindow<GameSettingsWindow>());
    Tap("GameSettingsWindow/Window/TermsButton");
    Tap("GameSettingsWindow/Window/PrivacyButton");
    OpenSettled(windows->OpenWindow<PrivacyPolicyWindow>());
    Tap("PrivacyPolicyWindow/Window/TermsButton");
    Tap("PrivacyPolicyWindow/Window/PrivacyButton");
    Tap("PrivacyPolicyWindow/Window/ContinueButton");
    Settle();
    // Five buttons are tapped once each, so a lost listener shows as a count below 5. Only four
    // links open, two from each window, because Continue opens none.
    EXPECT_EQ(earlier, 5);
    EXPECT_EQ(opener.OpenedUrls().size(), 4u);
    EXPECT_TRUE(Window<PrivacyPolicyWindow>().IsClosed());
}

TEST_F(OverlayWindowsTest, AdDebuggerTapsCountOnlyInDevelopmentBuildsAndWrapAtThree) {
    Start();
    auto& settingsWindow = Window<GameSettingsWindow>();
    OpenSettled(windows->OpenWindow<GameSettingsWindow>());
    Tap("GameSettingsWindow/Window/AdDebuggerButton");
    EXPECT_EQ(settingsWindow.TapsAdDebugger(), 0);
    // Set after the window is open: the flag has to be looked at on each tap, not once when the
    // window is set up.
    settings.DevBuild = true;
    std::vector<int> taps;
    for (int i = 0; i < 4; ++i) {
        Tap("GameSettingsWindow/Window/AdDebuggerButton");
        taps.push_back(settingsWindow.TapsAdDebugger());
    }
    // The third tap goes from 2 back to 0 instead of 3, and the fourth starts again at 1.
    EXPECT_EQ(taps, (std::vector<int>{1, 2, 0, 1}));
    Tap("GameSettingsWindow/Window/CheatsButton");  // wired to nothing
    EXPECT_EQ(settingsWindow.TapsAdDebugger(), 1);
    EXPECT_TRUE(settingsWindow.IsOpened());
}

TEST_F(OverlayWindowsTest, AFailedCheckKeepsListeningAndEachHeardSuccessStopsOneListen) {
    Start();
    auto& noConnection = Window<NoConnectionWindow>();
    OpenSettled(windows->OpenWindow<NoConnectionWindow>());
    std::vector<bool> reports;
    connection->Connected.Add(this, [&reports](bool ok) { reports.push_back(ok); });
    // Taken after the recorder above is added, so the baseline includes it. Taken before, every
    // count below would be off by one.
    const size_t own = connection->Connected.Count();

    Tap("NoConnectionWindow/Window/CheckButton");  // no canned answer: the host is unreachable
    backend.RunFrame();
    // The failed check leaves its listener in place, so a second failure makes it two extra.
    EXPECT_EQ(connection->Connected.Count(), own + 1);
    Tap("NoConnectionWindow/Window/CheckButton");
    backend.RunFrame();
    EXPECT_EQ(connection->Connected.Count(), own + 2);
    EXPECT_EQ(http.RequestedUrls(), (std::vector<std::string>{settings.Host, settings.Host}));

    HttpResponse answer;
    answer.ok = true;
    answer.status = 200;
    // The reply carries a date, and the test later expects ServerTime to have moved off
    // MIN_DATE_TIME. It does not check which time was read.
    answer.headers["date"] = "Tue, 10 Mar 2026 05:00:00 GMT";
    http.QueueResponse(answer);
    Tap("NoConnectionWindow/Window/CheckButton");
    backend.RunFrame();
    // Each of the three listens hears the success and stops one listen: none is left.
    EXPECT_EQ(connection->Connected.Count(), own);
    // One report per check, not per listen: the success is announced once although three listens
    // are waiting for it.
    EXPECT_EQ(reports, (std::vector<bool>{false, false, true}));
    EXPECT_NE(connection->ServerTime(), MIN_DATE_TIME);
    // A successful check does not close the window by itself.
    EXPECT_TRUE(noConnection.IsOpened());
}

TEST_F(OverlayWindowsTest, PrivacyContinueClosesThroughTheWindowSystemAndTheLinksOpen) {
    Start();
    auto& privacy = Window<PrivacyPolicyWindow>();
    OpenSettled(windows->OpenWindow<PrivacyPolicyWindow>());
    Tap("PrivacyPolicyWindow/Window/TermsButton");
    Tap("PrivacyPolicyWindow/Window/PrivacyButton");
    EXPECT_EQ(opener.OpenedUrls(), (std::vector<std::string>{settings.TermsLink, settings.PrivacyLink}));
    // Drops the events from opening, so the list compared at the end holds only what Continue
    // caused.
    events.clear();
    Tap("PrivacyPolicyWindow/Window/ContinueButton");
    // Read before Settle(): the window system lets go of the window at once, while IsClosed is
    // only expected after settling.
    EXPECT_EQ(windows->OpenedWindow(), nullptr);  // closed through the system, not on its own
    Settle();
    EXPECT_TRUE(privacy.IsClosed());
    // A single tap on Continue yields the closed event twice, so a handler for it has to bear
    // being called again.
    EXPECT_EQ(events, (std::vector<std::string>{"closed:PrivacyPolicyWindow", "closed:PrivacyPolicyWindow"}));
}

}  // namespace
}  // namespace fl::test
