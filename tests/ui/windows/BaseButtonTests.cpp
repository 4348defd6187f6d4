/*
 * Taps the game's buttons in a headless scene and checks which clicks are accepted, what an
 * accepted click sets off, and how a button's colours, text and sprite follow its setters. Tests
 * that tap first open a window and let its transition end, then tap a screen point or an object
 * found by path. Two events shared by the whole button class are hooked in SetUp: one fills
 * `sounds` with sound numbers, the other counts in `anyClicks`. Both hooks are keyed by the
 * fixture's address, which its destructor uses to remove them.
 */
#include <gtest/gtest.h>

#include "ui/windows/WindowsFixture.h"

namespace fl::test {
namespace {

// Clicks reach the game's buttons only through the engine: input, UI routing, engine button.
class BaseButtonTest : public WindowsFixture {
protected:
    std::vector<int> sounds;
    int anyClicks = 0;

    void SetUp() override {
        LoadAndStart();
        BaseButton::ClickSoundEvent.Add(this, [this](int sound) { sounds.push_back(sound); });
        BaseButton::AnyButtonClickedEvent.Add(this, [this] { ++anyClicks; });
    }
    // A fatal assertion in a helper leaves only the helper, so after a failure here the test body
    // still runs on. A refused request shows up as a null window.
    void OpenSettled(BaseWindow* window) {
        ASSERT_NE(window, nullptr);
        Settle();
        ASSERT_TRUE(window->IsOpened());
    }
};

TEST_F(BaseButtonTest, BackdropClicksAreCloseButtonClicks) {
    auto& plain = Window<TestPlainWindow>();
    OpenSettled(windows->OpenWindow<TestPlainWindow>());
    auto& close = Part<CloseWindowButton>("PlainWindow/Window/CloseButton");
    events.clear();

    // Disabled first to tell the two buttons apart: the tap still lands on the backdrop, whose own
    // sound 1 is recorded, but the window stays open.
    close.SetInteractable(false);
    Tap(BACKDROP_POINT);
    Settle();
    EXPECT_TRUE(plain.IsOpened());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(close.ClickSound(), BaseButton::NO_SOUND);  // the close button took no click
    EXPECT_EQ(sounds, std::vector<int>{1});               // the backdrop is a button of its own

    close.SetInteractable(true);
    Tap(BACKDROP_POINT);
    Settle();
    EXPECT_TRUE(plain.IsClosed());
    EXPECT_EQ(events, std::vector<std::string>{"closed:PlainWindow"});
    // The close button's click, then the backdrop's own.
    EXPECT_EQ(sounds, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(close.ClickSound(), 1);
}

TEST_F(BaseButtonTest, TheTutorialGateLetsOnlyTheAllowedButtonThroughOnce) {
    auto& stack = Window<TestStackWindow>();
    OpenSettled(windows->OpenWindow<TestStackWindow>());
    auto& ok = Part<BaseButton>("StackWindow/Window/OkButton");
    auto& close = Part<CloseWindowButton>("StackWindow/Window/CloseButton");
    int okClicks = 0;
    ok.SetCallback({this, [&okClicks] { ++okClicks; }});
    // Both gates name the close button. OK is refused because its gate names another button, while
    // the close button's gate names itself, lets one click pass and is then null.
    ok.SetAllowedTutorialButton(&close);
    close.SetAllowedTutorialButton(&close);

    Tap(Find("StackWindow/Window/OkButton"));
    EXPECT_EQ(okClicks, 0);
    EXPECT_EQ(anyClicks, 0);
    EXPECT_TRUE(sounds.empty());

    Tap(Find("StackWindow/Window/CloseButton"));
    EXPECT_EQ(anyClicks, 1);
    EXPECT_EQ(close.AllowedTutorialButton(), nullptr);
    Settle();
    EXPECT_TRUE(stack.IsClosed());

    // The gate of the other button still stands; without a gate the allowed button clicks freely.
    OpenSettled(windows->OpenWindow<TestStackWindow>());
    Tap(Find("StackWindow/Window/OkButton"));
    EXPECT_EQ(okClicks, 0);
    ok.SetAllowedTutorialButton(nullptr);
    Tap(Find("StackWindow/Window/OkButton"));
    EXPECT_EQ(okClicks, 1);
}

TEST_F(BaseButtonTest, AcceptedClicksRunTheCallbackAndRaiseBothEvents) {
    OpenSettled(windows->OpenWindow<TestStackWindow>());
    auto& ok = Part<BaseButton>("StackWindow/Window/OkButton");
    std::vector<std::string> order;
    ok.SetCallback({this, [&order] { order.push_back("first"); }});
    ok.AddCallback({&order, [&order] { order.push_back("added"); }});
    BaseButton::AnyButtonClickedEvent.Add(&order, [&order] { order.push_back("any"); });
    BaseButton::ClickSoundEvent.Add(&order, [&order](int) { order.push_back("sound"); });

    EXPECT_EQ(ok.ClickSound(), BaseButton::NO_SOUND);
    Tap(Find("StackWindow/Window/OkButton"));
    EXPECT_EQ(order, (std::vector<std::string>{"first", "added", "any", "sound"}));
    EXPECT_EQ(sounds, std::vector<int>{1});
    EXPECT_EQ(ok.ClickSound(), 1);

    ok.SetClickSound(7);
    // While disabled, neither a tap nor SimulateClick may add a sound, so 7 appears only once,
    // from the later SimulateClick.
    ok.SetInteractable(false);
    Tap(Find("StackWindow/Window/OkButton"));
    ok.SimulateClick();
    EXPECT_EQ(sounds, std::vector<int>{1});
    ok.SetInteractable(true);
    ok.SimulateClick();
    EXPECT_EQ(sounds, (std::vector<int>{1, 7}));
    // These events outlive the test and the listeners refer to a local vector, so they must go
    // before it is destroyed; the fixture removes only listeners keyed by itself.
    BaseButton::AnyButtonClickedEvent.RemoveAll(&order);
    BaseButton::ClickSoundEvent.RemoveAll(&order);
}

TEST_F(BaseButtonTest, ActivationMakesTheGameButtonTheOnlyListener) {
    auto& ok = Part<BaseButton>("StackWindow/Window/OkButton");
    Button& control = Part<Button>("StackWindow/Window/OkButton");
    int direct = 0;
    // Added before the window opens, because opening is what enables the game's button and makes
    // it drop earlier listeners: the count ends at 1 and `direct` stays 0.
    control.OnClick.Add(this, [&direct] { ++direct; });
    OpenSettled(windows->OpenWindow<TestStackWindow>());
    Tap(Find("StackWindow/Window/OkButton"));
    EXPECT_EQ(direct, 0);
    EXPECT_EQ(anyClicks, 1);
    EXPECT_EQ(control.OnClick.Count(), 1u);
    ok.OnEnable();  // again: still one listener
    EXPECT_EQ(control.OnClick.Count(), 1u);
}

TEST_F(BaseButtonTest, ColoursAndTextsFollowTheAuthoredParts) {
    auto& ok = Part<BaseButton>("StackWindow/Window/OkButton");
    Image& back = Part<Image>("StackWindow/Window/OkButton");
    TextLabel& label = Part<TextLabel>("StackWindow/Window/OkButton/Label");

    ok.SetInteractable(false);
    EXPECT_FALSE(ok.Interactable());
    EXPECT_EQ(back.GetColor(), Color::Gray());
    ok.SetInteractable(true);
    EXPECT_TRUE(ok.Interactable());
    EXPECT_EQ(back.GetColor(), Color::White());
    // Called without an argument it greys the image only; the button still reports itself
    // interactable.
    ok.SetInteractableColor();
    EXPECT_EQ(back.GetColor(), Color::Gray());
    EXPECT_TRUE(ok.Interactable());

    // The main image and the back are one image here: the back's transparent black keeps the main colour.
    ok.SetColors(Color::Red(), Color::Clear(), Color::Blue(), Color::Blue());
    EXPECT_EQ(back.GetColor(), Color::Red());
    ok.SetColors(Color::Red(), Color::Green(), Color::Clear(), Color::Clear());
    EXPECT_EQ(back.GetColor(), Color::Green());

    ok.SetText("Play");
    EXPECT_EQ(label.Text(), "Play");
    // The button has one text, at index 0. The values -1, 1 and 5 lie below the range, just past
    // its end and well past it, and must be ignored without touching the label.
    for (int element : {-1, 1, 5}) {
        ok.SetText(element, "never");
        ok.SetTextColor(element, Color::Red());
    }
    EXPECT_EQ(label.Text(), "Play");
    EXPECT_EQ(label.GetColor(), Color::White());
    ok.SetTextColor(0, Color::Blue());
    EXPECT_EQ(label.GetColor(), Color::Blue());

    Sprite sprite;
    sprite.name = "Pressed";
    EXPECT_EQ(&ok.SetSprite(&sprite), &ok);
    EXPECT_EQ(back.SpriteName(), "Pressed");
}

}  // namespace
}  // namespace fl::test
