/*
 * These tests drive pointer input through whole engine frames and check which button clicks and
 * what the input system says is under the pointer. Most queue a press, move or release with the
 * fixture's helpers, which also run the frame that handles it, then compare the names gathered in
 * a ClickLog. Positions are offsets from the centre of the screen, and a button is 200 by 100
 * unless a size is given, so it reaches 100 to each side and 50 up and down. The table tests build
 * their buttons afresh for each case.
 */
#include <gtest/gtest.h>

#include "platform/scene/Destroy.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIInputSystem.h"
#include "platform/ui/UiFixture.h"

namespace fl::test {
namespace {

// Counts the clicks of each button it watches.
struct ClickLog {
    // Button names in the order the clicks arrived.
    std::vector<std::string> clicks;
    // The handler keeps a pointer to this log, so the log must stay where it is while a watched
    // button can still click. The name is copied, so an entry does not depend on the button living
    // on.
    void Watch(Button& button) {
        std::string name = button.GetGameObject()->Name();
        button.OnClick.Add(this, [this, name] { clicks.push_back(name); });
    }
};

using UIInputSystemTest = UiFixture;

TEST_F(UIInputSystemTest, PressAndReleaseOnTheSameButtonClicksInThatFrame) {
    Button& ok = AddButton(*canvas, "Ok", {0, 0});
    ClickLog log;
    log.Watch(ok);
    std::vector<size_t> seenByTick;
    // The callback notes how many clicks exist when the game's own frame code runs. A single 1
    // after one tap means the click was delivered before that code, in the same frame.
    runtime.SetGameFrame([&] { seenByTick.push_back(log.clicks.size()); }, {});

    Tap(At({90, 40}));  // inside, near the corner
    EXPECT_EQ(seenByTick, (std::vector<size_t>{1}));
    Press(At({0, 0}));
    EXPECT_EQ(runtime.UIInput().PressedButton(), &ok);
    EXPECT_EQ(log.clicks.size(), 1u);  // a press alone does not click
    // Sliding about inside the button while it is held must not cancel the click: the pointer goes
    // from 0 to 50 and is released at -50, still within 100 of the centre.
    backend.Next([](Input& input) { input.QueuePointerMove(At({50, 0})); });
    backend.RunFrame();
    Release(At({-50, 10}));
    EXPECT_EQ(log.clicks, (std::vector<std::string>{"Ok", "Ok"}));
    EXPECT_EQ(runtime.UIInput().PressedButton(), nullptr);
}

TEST_F(UIInputSystemTest, AReleaseElsewhereOrAPressElsewhereNeverClicks) {
    Button& ok = AddButton(*canvas, "Ok", {0, 0});
    // This button spans -350 to -250 vertically, well clear of Ok, so no point here touches both.
    Button& cancel = AddButton(*canvas, "Cancel", {0, -300});
    ClickLog log;
    log.Watch(ok);
    log.Watch(cancel);

    Press(At({0, 0}));
    Release(At({0, 200}));  // off the button, onto empty screen
    Press(At({0, 0}));
    Release(At({0, -300}));  // onto another button
    Press(At({0, 200}));
    Release(At({0, 0}));  // pressed outside, released on it
    Tap(At({101, 0}));    // just past the right edge
    // One check at the end covers all the gestures: a pressed button wrongly remembered from one
    // of them would click in a later one.
    EXPECT_TRUE(log.clicks.empty());
}

TEST_F(UIInputSystemTest, InactiveDisabledOrNonInteractableButtonsNeverClick) {
    struct Case {
        const char* name;
        // Puts the button into a state in which it must not click.
        std::function<void(Button&)> spoil;
        // When true, the press lands on a working button and the state changes before the release,
        // so the release has to look at the state again.
        bool spoilBetweenPressAndRelease;
    };
    const Case cases[] = {
        {"inactive", [](Button& b) { b.GetGameObject()->SetActive(false); }, false},
        {"parent inactive", [this](Button&) { canvas->FindChild("Holder")->SetActive(false); }, false},
        {"not interactable", [](Button& b) { b.SetInteractable(false); }, false},
        {"component disabled", [](Button& b) { b.SetEnabled(false); }, false},
        {"made non-interactable while pressed", [](Button& b) { b.SetInteractable(false); }, true},
        {"deactivated while pressed", [](Button& b) { b.GetGameObject()->SetActive(false); }, true},
        {"destroyed while pressed", [](Button& b) { Destroy(b.GetGameObject()); }, true},
    };
    for (const auto& c : cases) {
        // A parent of its own lets a case switch off the parent alone, and lets the end of the
        // pass remove everything at once.
        GameObject& holder = canvas->CreateChild("Holder");
        holder.AddComponent<RectTransform>();
        Button& button = AddButton(holder, c.name, {0, 0});
        ClickLog log;
        log.Watch(button);
        if (!c.spoilBetweenPressAndRelease) c.spoil(button);
        Press(At({0, 0}));
        if (c.spoilBetweenPressAndRelease) {
            c.spoil(button);
            backend.RunFrame();  // destroys land at the end of a frame
        }
        Release(At({0, 0}));
        EXPECT_TRUE(log.clicks.empty()) << c.name;
        // Only buttons spoiled before the press are clicked by code. In the "destroyed while
        // pressed" case the reference no longer points to a living button.
        if (!c.spoilBetweenPressAndRelease) {
            EXPECT_FALSE(button.Click()) << c.name;  // nor by code
        }
        // Removal has to be immediate: no frame runs before the next pass creates another
        // "Holder", and the "parent inactive" case looks it up by name.
        DestroyImmediate(&holder);
    }
}

TEST_F(UIInputSystemTest, TheTopmostButtonUnderThePointerWins) {
    struct Case {
        const char* name;
        // Changes the standard scene of First and Second before the tap.
        std::function<void()> build;
        const char* winner;
    };
    const Case cases[] = {
        {"later sibling",
         [] {},
         "Second"},
        {"moved first in the hierarchy",
         [this] { canvas->FindChild("Second")->GetTransform().SetSiblingIndex(0); },
         "First"},
        {"child of the earlier one",
         [this] {
             AddButton(*canvas->FindChild("First"), "Child", {0, 0}, {50, 50});
             // Moving Second to the front of the list draws it below First, so First's child ends
             // up above both. Child is 50 wide and still covers the tap at x = 10.
             canvas->FindChild("Second")->GetTransform().SetSiblingIndex(0);
         },
         "Child"},
        {"canvas with a higher sort order, created earlier",
         [this] {
             // The fixture's canvas came first; this one draws above it.
             GameObject& top = AddCanvas("Top", 5);
             // Being first in the hierarchy would put this canvas at the bottom, so only its sort
             // order can bring it above.
             top.GetTransform().SetSiblingIndex(0);
             AddButton(top, "Above", {0, 0});
         },
         "Above"},
        {"canvas with a lower sort order",
         [this] { AddButton(AddCanvas("Below", -1), "Under", {0, 0}); },
         "Second"},
        {"canvas of the same sort order later in the hierarchy",
         [this] { AddButton(AddCanvas("Later", 0), "Late", {0, 0}); },
         "Late"},
        {"canvas of the same sort order earlier in the hierarchy",
         [this] {
             GameObject& early = AddCanvas("Early", 0);
             early.GetTransform().SetSiblingIndex(0);
             AddButton(early, "Soon", {0, 0});
         },
         "Second"},
        {"canvas inside another draws as a part of it, whatever its sort order",
         [this] {
             GameObject& nested = canvas->CreateChild("Nested");
             nested.AddComponent<RectTransform>();
             // If this order counted across canvases, Inner would win. Nested inside another
             // canvas, it is ranked by its place among the siblings, which is first and therefore
             // lowest.
             nested.AddComponent<Canvas>().SetSortOrder(5);
             nested.GetTransform().SetSiblingIndex(0);
             AddButton(nested, "Inner", {0, 0});
         },
         "Second"},
        {"a switched-off canvas leaves its drawing to a canvas inside it",
         [this] {
             // Only the Canvas component goes off, and the object stays active. First and Second
             // then have no canvas to draw them, while the nested one stands on its own.
             canvas->GetComponent<Canvas>()->SetEnabled(false);
             GameObject& nested = canvas->CreateChild("Nested");
             nested.AddComponent<RectTransform>();
             nested.AddComponent<Canvas>();
             nested.GetTransform().SetSiblingIndex(0);
             AddButton(nested, "Inner", {0, 0});
         },
         "Inner"},
    };
    for (const auto& c : cases) {
        // Clearing destroys the canvas that the member points to, so the member has to be set
        // again before a helper or a case uses it.
        scene().Clear();
        canvas = &AddCanvas("Canvas", 0);
        AddButton(*canvas, "First", {0, 0});
        // Second covers -80 to 120 and First -100 to 100, so the tap at x = 10 falls on both and
        // only the drawing order decides.
        AddButton(*canvas, "Second", {20, 0});
        c.build();
        ClickLog log;
        for (Button* button : canvas->GetComponentsInChildren<Button>()) log.Watch(*button);
        for (const auto& root : scene().Roots()) {
            // The canvas's buttons were added to the log above; skipping it here keeps any button
            // from being watched twice.
            if (root.get() == canvas) continue;
            for (Button* button : root->GetComponentsInChildren<Button>()) log.Watch(*button);
        }
        Tap(At({10, 0}));
        EXPECT_EQ(log.clicks, (std::vector<std::string>{c.winner})) << c.name;
    }
}

// The hit test keeps what can take the pointer between taps: every change to the scene between
// two taps must still reach the second one.
TEST_F(UIInputSystemTest, EachTapSeesTheSceneAsItIsNow) {
    struct Case {
        const char* name;
        // Applied after the first tap, so whatever that tap left in the hit test must be brought
        // up to date.
        std::function<void()> change;
        const char* winner;
    };
    const Case cases[] = {
        {"nothing changed", [] {}, "Second"},
        {"moved first among its siblings", [this] { canvas->FindChild("Second")->GetTransform().SetSiblingIndex(0); }, "First"},
        {"switched off", [this] { canvas->FindChild("Second")->SetActive(false); }, "First"},
        {"neither button nor image takes it",
         [this] {
             GameObject& second = *canvas->FindChild("Second");
             // Both steps are needed: with only the button disabled, its image would still cover
             // First and swallow the tap.
             second.GetComponent<Button>()->SetEnabled(false);
             second.GetComponent<Image>()->SetRaycastTarget(false);
         },
         "First"},
        {"destroyed", [this] { DestroyImmediate(canvas->FindChild("Second")); }, "First"},
        {"a new button on top", [this] { AddButton(*canvas, "Third", {0, 0}); }, "Third"},
        {"a canvas drawn above, made earlier",
         [this] {
             GameObject& top = AddCanvas("Top", -1);
             AddButton(top, "Above", {0, 0});
             // This frame runs while the canvas still has its low order, so the case rests on the
             // sort order changing later, not on a canvas being added.
             backend.RunFrame();
             top.GetComponent<Canvas>()->SetSortOrder(5);
         },
         "Above"},
        {"moved under another parent",
         [this] {
             GameObject& holder = canvas->CreateChild("Holder");
             holder.AddComponent<RectTransform>();
             // As the first sibling, the holder draws below First, and Second will sink there with
             // it.
             holder.GetTransform().SetSiblingIndex(0);
             backend.RunFrame();
             canvas->FindChild("Second")->GetTransform().SetParent(&holder.GetTransform(), true);
         },
         "First"},
    };
    for (const auto& c : cases) {
        scene().Clear();
        canvas = &AddCanvas("Canvas", 0);
        AddButton(*canvas, "First", {0, 0});
        AddButton(*canvas, "Second", {20, 0});
        Tap(At({10, 0}));  // the hit test has seen the scene
        c.change();
        // The log is created after the first tap, so that tap's click on Second is not counted.
        ClickLog log;
        for (const auto& root : scene().Roots()) {
            for (Button* button : root->GetComponentsInChildren<Button>()) log.Watch(*button);
        }
        Tap(At({10, 0}));
        EXPECT_EQ(log.clicks, (std::vector<std::string>{c.winner})) << c.name;
    }
}

TEST_F(UIInputSystemTest, BlockingImagesSwallowAndInnerGraphicsClickTheirButton) {
    Button& play = AddButton(*canvas, "Play", {0, 0});
    ClickLog log;
    log.Watch(play);
    // Label and icon inside the button take the pointer for it.
    RectTransform& icon = AddRect(*play.GetGameObject(), "Icon", {-60, 0}, {40, 40});
    icon.GetGameObject()->AddComponent<Image>();
    AddRect(*play.GetGameObject(), "Label", {20, 0}, {100, 40}).GetGameObject()->AddComponent<TextLabel>();
    Tap(At({-60, 0}));
    Tap(At({20, 0}));
    EXPECT_EQ(log.clicks.size(), 2u);

    // A backdrop drawn above the button takes the press and clicks nothing.
    RectTransform& backdrop = AddRect(*canvas, "Backdrop", {0, 0}, {0, 0});
    // With the anchors at opposite corners and a size delta of zero, the backdrop fills the whole
    // canvas.
    backdrop.SetAnchors({0, 0}, {1, 1});
    Image& image = backdrop.GetGameObject()->AddComponent<Image>();
    Tap(At({0, 0}));
    EXPECT_EQ(log.clicks.size(), 2u);
    // Not a raycast target, it lets the press through.
    image.SetRaycastTarget(false);
    Tap(At({0, 0}));
    EXPECT_EQ(log.clicks.size(), 3u);
    // Neither does a non-interactable button above: it is drawn, so it covers.
    AddButton(*canvas, "Disabled", {0, 0}).SetInteractable(false);
    Tap(At({0, 0}));
    EXPECT_EQ(log.clicks.size(), 3u);
}

TEST_F(UIInputSystemTest, PointerOverUIForGameInput) {
    AddButton(*canvas, "Ok", {0, 0});
    backend.Next([](Input& input) { input.QueuePointerMove(At({0, 0})); });
    backend.RunFrame();
    EXPECT_TRUE(runtime.UIInput().IsPointerOverUI());
    // Raycast answers for any point without an input event, and returns the object that was hit,
    // not its Button.
    EXPECT_EQ(runtime.UIInput().Raycast(At({0, 0})), canvas->FindChild("Ok"));
    backend.Next([](Input& input) { input.QueuePointerMove(At({0, 300})); });
    backend.RunFrame();
    EXPECT_FALSE(runtime.UIInput().IsPointerOverUI());
    // A hidden canvas hides its buttons from the pointer as well.
    canvas->SetActive(false);
    // No frame runs after the canvas is hidden, so Raycast must see the change at once.
    EXPECT_EQ(runtime.UIInput().Raycast(At({0, 0})), nullptr);
}

// Game input asks whether the UI took the press and the release, as hit when they happened: a
// click that closes its window must not hand the same tap to the board behind it.
TEST_F(UIInputSystemTest, ThePressAndReleaseTheUiTookStayTakenWhenTheClickClosesTheWindow) {
    Button& close = AddButton(*canvas, "Close", {0, 0});
    close.OnClick.Add(this, [this] { canvas->SetActive(false); });
    Tap(At({0, 0}));
    // The pointer has not moved, but the canvas is hidden by now. This answer follows the present
    // scene, while the two below keep what was hit at the time of the event.
    EXPECT_FALSE(runtime.UIInput().IsPointerOverUI());
    EXPECT_TRUE(runtime.UIInput().PressTakenByUI());
    EXPECT_TRUE(runtime.UIInput().ReleaseTakenByUI());

    canvas->SetActive(true);
    Press(At({0, 0}));
    Release(At({0, 300}));  // slid off onto empty screen
    EXPECT_TRUE(runtime.UIInput().PressTakenByUI());
    EXPECT_FALSE(runtime.UIInput().ReleaseTakenByUI());
    Press(At({0, 300}));
    // Each new press replaces the earlier answer, so the press taken before does not linger.
    EXPECT_FALSE(runtime.UIInput().PressTakenByUI());
    Release(At({0, 0}));
    // The release is judged by where it lands, whether or not it completes a click.
    EXPECT_TRUE(runtime.UIInput().ReleaseTakenByUI());
    // A click would have hidden the canvas through the handler above.
    EXPECT_TRUE(canvas->ActiveSelf());  // pressed elsewhere: no click
}

}  // namespace
}  // namespace fl::test
