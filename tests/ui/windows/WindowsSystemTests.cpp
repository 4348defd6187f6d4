/*
 * Checks how the window system answers requests to open and close windows: which windows are left
 * on screen, what the stack holds, and which events fire in which order. A parameterized suite
 * runs a table of requests with and without animations by editing flags in the scene document
 * before it is loaded; the tests after it cover registration, repeated requests, closing, ticking,
 * lookup by class and the move of gameplay elements to the overlay. A window in its transition is
 * not yet opened or closed, so checks on the final state come after Settle unless animations are
 * off.
 */
#include <gtest/gtest.h>

#include <set>

#include "ui/windows/WindowsFixture.h"

namespace fl::test {
namespace {

// SecondStack and OverStack ask for the same window class; what differs is the `_addToOpenedStack`
// flag, which the test sets in the document for SecondStack.
enum class Kind { Stack, SecondStack, OverStack, Plain };

// One cell of the stack table: what is asked for, and whether a stack window is already shown.
struct StackCase {
    // Becomes part of the generated test name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* name;
    Kind requested;
    bool stackShown;
    bool returned;                    // the request returns the window (else none)
    std::set<std::string> openAfter;  // windows on screen once transitions are over
    std::vector<std::string> stack;   // the stack afterwards
    // Events raised by the request alone; those from showing the stack window beforehand are
    // cleared. The two lists differ only where the order depends on whether a close has to play
    // out.
    std::vector<std::string> eventsAnimated;
    std::vector<std::string> eventsInstant;
};

class StackRulesTest : public WindowsFixture,
                       public ::testing::WithParamInterface<std::tuple<StackCase, bool>> {
protected:
    BaseWindow* Request(Kind kind) {
        switch (kind) {
            case Kind::Stack:
                return windows->OpenWindow<TestStackWindow>();
            // The over-stack window made a stack window too: ToOpenOverStack is then not consulted.
            case Kind::SecondStack:
                return windows->OpenWindow<TestOverStackWindow>();
            case Kind::OverStack:
                return windows->OpenWindow<TestOverStackWindow>();
            case Kind::Plain:
                return windows->OpenWindow<TestPlainWindow>();
        }
        return nullptr;
    }
    // Collects the opened windows and, on the way, checks that being active matches being opened.
    // Call it after Settle: a window that is closing stays active until its transition ends and
    // would fail the check.
    std::set<std::string> OnScreen() {
        std::set<std::string> open;
        for (BaseWindow* window : windows->All()) {
            if (window->IsOpened())
                open.insert(Name(window));
            // Only opened windows are shown once transitions are over.
            EXPECT_EQ(window->GetGameObject()->ActiveSelf(), window->IsOpened()) << Name(window);
        }
        return open;
    }
    std::vector<std::string> Stack() {
        std::vector<std::string> names;
        for (BaseWindow* window : windows->WindowsStack())
            names.push_back(Name(window));
        return names;
    }
};

TEST_P(StackRulesTest, FollowsTheStackTable) {
    // Named copies, not a structured binding: the lambda below captures them.
    const auto& c = std::get<0>(GetParam());
    const bool animated = std::get<1>(GetParam());
    LoadAndStart([&](Json& document) {
        // The flags have to be in the document before the windows are built from it; Load runs
        // this patch between reading and building.
        SetOnAllWindows(document, "_ignoreAnimations", !animated);
        if (c.requested == Kind::SecondStack)
            WindowNode(document, "OverStackWindow")["components"][1]["_addToOpenedStack"] = true;
    });
    if (c.stackShown) {
        windows->OpenWindow<TestStackWindow>();
        Settle();
        events.clear();
    }
    const int stackOpensBefore = Window<TestStackWindow>().opens;

    BaseWindow* result = Request(c.requested);
    Settle();

    BaseWindow* requested = c.requested == Kind::Stack   ? windows->GetWindow<TestStackWindow>()
                            : c.requested == Kind::Plain ? windows->GetWindow<TestPlainWindow>()
                                                         : windows->GetWindow<TestOverStackWindow>();
    // A dropped request hands its window back as well: in StackOverStackIsDropped the result is
    // the over-stack window, though it does not show.
    EXPECT_EQ(result, c.returned ? requested : nullptr);
    // Refused requests still count as the latest one.
    EXPECT_EQ(windows->OpenedWindow(), requested);
    EXPECT_EQ(OnScreen(), c.openAfter);
    EXPECT_EQ(Stack(), c.stack);
    // IsWindowOpened speaks for the stack alone. In PlainOnEmpty the plain window is on screen,
    // yet the stack is empty and the answer is false.
    EXPECT_EQ(windows->IsWindowOpened(), !c.stack.empty());
    EXPECT_EQ(events, animated ? c.eventsAnimated : c.eventsInstant);
    // Nothing closed over the stack window, so its open never replayed.
    if (c.requested != Kind::Stack) {
        EXPECT_EQ(Window<TestStackWindow>().opens, stackOpensBefore);
    }
}

// Fields in order: name, request, stack window shown first, window returned, windows on screen,
// stack, animated events, instant events. In OverStackOverStack the request adds a second window
// to the screen, while the stack keeps only StackWindow and one event is raised.
const StackCase STACK_CASES[] = {
    {"StackOnEmpty",
     Kind::Stack,
     false,
     true,
     {"StackWindow"},
     {"StackWindow"},
     {"opened:StackWindow"},
     {"opened:StackWindow"}},
    {"StackOverStackIsDropped", Kind::SecondStack, true, true, {"StackWindow"}, {"StackWindow"}, {}, {}},
    {"OverStackOnEmpty",
     Kind::OverStack,
     false,
     true,
     {"OverStackWindow"},
     {},
     {"opened:OverStackWindow"},
     {"opened:OverStackWindow"}},
    {"OverStackOverStack",
     Kind::OverStack,
     true,
     true,
     {"StackWindow", "OverStackWindow"},
     {"StackWindow"},
     {"opened:OverStackWindow"},
     {"opened:OverStackWindow"}},
    {"PlainOnEmpty",
     Kind::Plain,
     false,
     true,
     {"PlainWindow"},
     {},
     {"opened:PlainWindow"},
     {"opened:PlainWindow"}},
    // The stack window is closed through CloseWindow: its closed event comes at once and again
    // when its close has finished (at once too, without animations).
    {"PlainClosesTheStack",
     Kind::Plain,
     true,
     true,
     {"PlainWindow"},
     {},
     {"closed:StackWindow", "opened:PlainWindow", "closed:StackWindow"},
     {"closed:StackWindow", "closed:StackWindow", "opened:PlainWindow"}},
};

INSTANTIATE_TEST_SUITE_P(, StackRulesTest,
                         ::testing::Combine(::testing::ValuesIn(STACK_CASES), ::testing::Bool()),
                         [](const auto& info) {
                             // Gives names such as PlainClosesTheStackAnimated and
                             // PlainClosesTheStackInstant, where true means animated.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "Animated" : "Instant");
                         });

using WindowsSystemTest = WindowsFixture;

TEST_F(WindowsSystemTest, RegistersEveryWindowClosedAndInactiveWithItsParts) {
    LoadAndStart();
    const std::vector<BaseWindow*> all = windows->All();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(Name(all[0]), "StackWindow");
    EXPECT_EQ(Name(all[2]), "PlainWindow");
    for (BaseWindow* window : all) {
        EXPECT_TRUE(window->IsClosed());
        EXPECT_FALSE(window->GetGameObject()->ActiveSelf());
        EXPECT_EQ(window->WindowRect(),
                  window->GetGameObject()->FindChild("Window")->GetComponent<fl::RectTransform>());
        ASSERT_NE(window->CloseButton(), nullptr);
        ASSERT_NE(window->Backdrop(), nullptr);
        EXPECT_EQ(window->Backdrop()->CloseButton(), window->CloseButton());
    }
}

TEST_F(WindowsSystemTest, ReopeningAnOpenedWindowChangesOnlyTheLatestRequest) {
    LoadAndStart();
    auto& stack = Window<TestStackWindow>();
    auto& over = Window<TestOverStackWindow>();
    windows->OpenWindow<TestStackWindow>({EventArg(7)});
    windows->OpenWindow<TestOverStackWindow>();
    Settle();
    ASSERT_EQ(stack.lastArgs, EventArgs{EventArg(7)});
    events.clear();

    // Refused because the window is already opened: null comes back, nothing is opened again and
    // no event fires, but the latest request moves from the over-stack window to this one.
    EXPECT_EQ(windows->OpenWindow<TestStackWindow>(), nullptr);
    EXPECT_EQ(windows->OpenedWindow(), &stack);
    EXPECT_EQ(stack.opens, 1);
    EXPECT_TRUE(over.IsOpened());
    EXPECT_TRUE(events.empty());

    // A window still playing its transition is not opened: asking again replays its open.
    windows->CloseWindow(&over);
    // With no Settle after the close or after this open, the window is still in transition. Its
    // opens add up to 3: the first above, this one and the repeat below.
    windows->OpenWindow<TestOverStackWindow>();
    ASSERT_EQ(over.State(), BaseWindow::WindowState::PlayingAnim);
    EXPECT_EQ(windows->OpenWindow<TestOverStackWindow>(), &over);
    EXPECT_EQ(over.opens, 3);
}

TEST_F(WindowsSystemTest, CloseWindowReportsTwiceItsOwnButtonOnce) {
    LoadAndStart();
    auto& plain = Window<TestPlainWindow>();
    windows->OpenWindow<TestPlainWindow>();
    Settle();
    events.clear();

    // CloseWindow raises the closed event and clears the latest request at once, while the window
    // stays active until its animation ends and the event is raised again.
    windows->CloseWindow(&plain);
    EXPECT_EQ(events, std::vector<std::string>{"closed:PlainWindow"});
    EXPECT_EQ(windows->OpenedWindow(), nullptr);
    EXPECT_TRUE(plain.GetGameObject()->ActiveSelf());  // its close is still playing
    Settle();
    EXPECT_EQ(events, (std::vector<std::string>{"closed:PlainWindow", "closed:PlainWindow"}));
    EXPECT_FALSE(plain.GetGameObject()->ActiveSelf());
    windows->CloseWindow(&plain);  // already closed
    windows->CloseWindow(nullptr);
    windows->CloseWindow<TestStackWindow>();  // never opened
    EXPECT_EQ(events.size(), 2u);

    windows->OpenWindow<TestPlainWindow>();
    Settle();
    events.clear();
    // By the window's own button there is no early event, and OpenedWindow goes on naming the
    // window even after it has closed.
    Tap(Find("PlainWindow/Window/CloseButton"));
    EXPECT_TRUE(events.empty());  // reported when the close has finished
    Settle();
    EXPECT_EQ(events, std::vector<std::string>{"closed:PlainWindow"});
    EXPECT_TRUE(plain.IsClosed());
    EXPECT_EQ(windows->OpenedWindow(), &plain);
}

TEST_F(WindowsSystemTest, ClosingAWindowOverTheStackReplaysTheStackWindowsOpen) {
    LoadAndStart();
    auto& stack = Window<TestStackWindow>();
    windows->OpenWindow<TestStackWindow>({EventArg(3)});
    windows->OpenWindow<TestOverStackWindow>();
    Settle();

    // `opens` is 1 after the first request and 2 after this close, then 3 at once and 4 after
    // Settle for the close through CloseWindow.
    Tap(Find("OverStackWindow/Window/CloseButton"));
    Settle();
    EXPECT_EQ(stack.opens, 2);
    EXPECT_TRUE(stack.lastArgs.empty());  // replayed with no arguments
    EXPECT_TRUE(stack.IsOpened());
    EXPECT_EQ(windows->WindowsStack(), std::vector<BaseWindow*>{&stack});

    // Through CloseWindow it replays at once and again when the close has finished.
    windows->OpenWindow<TestOverStackWindow>();
    Settle();
    windows->CloseWindow<TestOverStackWindow>();
    EXPECT_EQ(stack.opens, 3);
    Settle();
    EXPECT_EQ(stack.opens, 4);
    EXPECT_TRUE(stack.IsOpened());
}

// Nothing here waits for a frame: with animations off, opening and closing finish inside the call.
TEST_F(WindowsSystemTest, WithoutAnimationsAWindowIsActiveExactlyWhileOpen) {
    LoadAndStart([](Json& document) { SetOnAllWindows(document, "_ignoreAnimations", true); });
    auto& plain = Window<TestPlainWindow>();
    EXPECT_TRUE(plain.WindowAnimations().empty());
    EXPECT_EQ(plain.GetGameObject()->GetComponent<BaseUIAnimation>(), nullptr);
    std::vector<std::string> seen;
    // Records whether the object is active at the moment of the event, which shows the order:
    // activated before Opened is raised, deactivated before Closed.
    plain.Opened.Add(this, [&](BaseWindow*) {
        seen.push_back(plain.GetGameObject()->ActiveSelf() ? "opened+active" : "opened");
    });
    plain.Closed.Add(this, [&](BaseWindow*) {
        seen.push_back(plain.GetGameObject()->ActiveSelf() ? "closed+active" : "closed");
    });

    windows->OpenWindow<TestPlainWindow>();
    EXPECT_EQ(seen, std::vector<std::string>{"opened+active"});
    EXPECT_TRUE(plain.IsOpened());
    plain.Close();
    EXPECT_EQ(seen, (std::vector<std::string>{"opened+active", "closed"}));
    EXPECT_TRUE(plain.IsClosed());
}

// Ticks are counted from the first frame after a request, without waiting for transitions: 2
// frames for the stack window, 3 for the other, and none in the last 3 once the close has cleared
// the request.
TEST_F(WindowsSystemTest, OnlyTheLatestRequestedWindowTicks) {
    LoadAndStart();
    auto& stack = Window<TestStackWindow>();
    auto& over = Window<TestOverStackWindow>();
    windows->OpenWindow<TestStackWindow>();
    backend.RunFrames(2);
    windows->OpenWindow<TestOverStackWindow>();
    backend.RunFrames(3);
    EXPECT_EQ(stack.ticks, 2);
    EXPECT_EQ(over.ticks, 3);
    windows->CloseWindow(&over);
    backend.RunFrames(3);
    EXPECT_EQ(stack.ticks + over.ticks, 5);  // nothing is the latest request any more
}

TEST_F(WindowsSystemTest, LookupsMatchTheExactClassOnly) {
    // Load without Start leaves the fixture's own system null, so the test builds one itself and
    // must not use Window<T>().
    Load();
    // Registered one by one rather than by InitWindows.
    WindowsSystem system(*sceneData);
    system.AddWindow<TestPlainWindow>();
    // Registration accepts a derived class, so asking for the base finds StackWindow first;
    // GetWindow compares exact classes and finds no TestWindow.
    system.AddWindow<TestWindow>();  // the first window of the hierarchy that is one
    ASSERT_EQ(system.All().size(), 2u);
    EXPECT_EQ(Name(system.All()[1]), "StackWindow");
    EXPECT_TRUE(system.All()[1]->IsClosed());
    EXPECT_EQ(Name(system.GetWindow<TestPlainWindow>()), "PlainWindow");
    EXPECT_EQ(system.GetWindow<TestWindow>(), nullptr);  // no window's class is exactly the base
    EXPECT_EQ(system.GetWindow<TestOverStackWindow>(), nullptr);
    // A request for an unregistered class returns null and is not remembered as the latest one.
    EXPECT_EQ(system.OpenWindow<TestOverStackWindow>(), nullptr);
    EXPECT_EQ(system.OpenedWindow(), nullptr);
}

TEST_F(WindowsSystemTest, GamePlayElementsGoToTheOverlayAndBack) {
    LoadAndStart();
    BaseGamePlayElement* soft = windows->GetGamePlayElement(GamePlayElement::Soft);
    BaseGamePlayElement* skills = windows->GetGamePlayElement(GamePlayElement::SkillsButton);
    ASSERT_NE(soft, nullptr);
    ASSERT_NE(skills, nullptr);
    EXPECT_EQ(windows->GetGamePlayElement(GamePlayElement::Hard), nullptr);
    EXPECT_EQ(soft->Windows, windows);
    Transform& hud = Find("Hud").GetTransform();
    Transform& overlay = Find("Overlay").GetTransform();
    const Rect softOnScreen = soft->RectTransform()->GetScreenRect();

    // Hard has no element in this scene; it is passed both here and on the return to check that a
    // missing one is skipped.
    windows->MoveToOverlay({GamePlayElement::Hard, GamePlayElement::Soft, GamePlayElement::SkillsButton});
    EXPECT_EQ(soft->GetTransform().Parent(), &overlay);
    EXPECT_EQ(skills->GetTransform().Parent(), &overlay);
    const Rect lifted = soft->RectTransform()->GetScreenRect();
    EXPECT_NEAR(lifted.x, softOnScreen.x, 1e-3f);
    EXPECT_NEAR(lifted.y, softOnScreen.y, 1e-3f);
    // The skills button was hidden; lifted, it shows and clicks.
    EXPECT_TRUE(skills->GetGameObject()->ActiveSelf());
    int clicks = 0;
    BaseButton::AnyButtonClickedEvent.Add(this, [&clicks] { ++clicks; });
    Tap(*skills->GetGameObject());
    EXPECT_EQ(clicks, 1);

    // Moved on purpose, so that landing at (20, -20) again proves the return restores the original
    // position rather than keeping the current one.
    soft->RectTransform()->SetAnchoredPosition({500, 500});
    windows->ReturnFromOverlay({GamePlayElement::Soft, GamePlayElement::Hard});
    EXPECT_EQ(soft->GetTransform().Parent(), &hud);
    EXPECT_EQ(soft->RectTransform()->AnchoredPosition(), Vector2(20, -20));
    EXPECT_EQ(skills->GetTransform().Parent(), &overlay);  // not asked back
}

}  // namespace
}  // namespace fl::test
