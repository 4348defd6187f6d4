/*
 * Checks where a window gets its transition from and how that transition drives the window's
 * state, scale and events. A window with its own animation uses just that, one without copies the
 * scene's template, and with no template it gets a built-in scale transition. Tests may edit the
 * scene document through LoadAndStart before it is loaded, then open or close a window and step
 * frames. Expected scales are computed from the frame count, so they depend on the 0.025 s frame
 * length.
 */
#include <gtest/gtest.h>

#include "ui/animations/PositionGuiAnim.h"
#include "ui/animations/ScaleGuiAnim.h"
#include "ui/windows/WindowsFixture.h"

namespace fl::test {
namespace {

// Window transitions of the test scene, stepped in 0.025 s frames.
class WindowAnimationTest : public WindowsFixture {
protected:
    // Passed to LoadAndStart to edit the document before the scene is built. It returns right
    // after the erase because the loop's iterator is no longer valid then, and a document without
    // the template fails the test instead of passing unnoticed.
    static void RemoveTemplate(Json& document) {
        auto& children = document["children"];
        for (auto it = children.begin(); it != children.end(); ++it) {
            if ((*it)["name"] == "WindowAnimTemplate") {
                children.erase(it);
                return;
            }
        }
        ADD_FAILURE() << "no template";
    }
    float BodyScale(const BaseWindow& window) { return window.WindowRect()->GetTransform().LocalScale().x; }
    // The ease-in-out curve's progress at t: flat tangents at both ends.
    static float EaseInOut(float t) { return t * t * (3.f - 2.f * t); }

    // Counts completed transitions, not requests: both stay at 0 while an animation is still
    // playing.
    int opened = 0;
    int closed = 0;
    // Must be called before the window is opened, or the first completion is missed.
    void Count(BaseWindow& window) {
        window.Opened.Add(this, [this](BaseWindow*) { ++opened; });
        window.Closed.Add(this, [this](BaseWindow*) { ++closed; });
    }
};

TEST_F(WindowAnimationTest, WithoutATemplateWindowsUseTheBuiltInScaleTransition) {
    LoadAndStart(RemoveTemplate);
    auto& plain = Window<TestPlainWindow>();
    Count(plain);
    const std::vector<BaseUIAnimation*> animations = plain.WindowAnimations();
    ASSERT_EQ(animations.size(), 1u);
    auto* scale = dynamic_cast<ScaleGuiAnim*>(animations[0]);
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(scale->GetGameObject(), plain.GetGameObject());  // added to the window itself

    windows->OpenWindow<TestPlainWindow>();
    EXPECT_EQ(plain.State(), BaseWindow::WindowState::PlayingAnim);
    EXPECT_FLOAT_EQ(BodyScale(plain), 0.5f);
    // 3 x 0.025 s = 0.075 s. EaseInOut(0.25) = 0.0625 x 2.5 = 0.15625, so the scale is about
    // 0.578, where a straight curve would give 0.625.
    backend.RunFrames(3);  // a quarter of 0.3 s
    EXPECT_NEAR(BodyScale(plain), 0.5f + 0.5f * EaseInOut(0.25f), 1e-4f);
    backend.RunFrames(8);  // 0.275 s
    EXPECT_EQ(opened, 0);
    // 13 frames make 0.325 s, past the 0.3 s duration, so the completion has fired by now.
    backend.RunFrames(2);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(plain.IsOpened());
    EXPECT_FLOAT_EQ(BodyScale(plain), 1.f);

    plain.Close();
    backend.RunFrames(2);  // half of 0.1 s
    // EaseInOut(0.5) is 0.5, so the scale is 1 - 0.15 = 0.85, halfway from 1 to 0.7.
    EXPECT_NEAR(BodyScale(plain), 1.f - 0.3f * EaseInOut(0.5f), 1e-4f);
    backend.RunFrames(3);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(plain.IsClosed());
    EXPECT_FLOAT_EQ(BodyScale(plain), 0.7f);  // left there: the next open starts from 0.5 anyway
    EXPECT_FALSE(plain.GetGameObject()->ActiveSelf());
}

TEST_F(WindowAnimationTest, WindowsWithoutAnimationsOfTheirOwnCopyTheScenesTemplate) {
    LoadAndStart();
    auto& plain = Window<TestPlainWindow>();
    // The copy is already there after start-up, before the window is first opened.
    ASSERT_EQ(plain.WindowAnimations().size(), 1u);
    auto* scale = dynamic_cast<ScaleGuiAnim*>(plain.WindowAnimations()[0]);
    ASSERT_NE(scale, nullptr);
    EXPECT_FLOAT_EQ(scale->DurationShow, 0.2f);
    EXPECT_FLOAT_EQ(scale->DurationHide, 0.15f);
    EXPECT_FLOAT_EQ(scale->ShowStartScale(), 0.6f);
    EXPECT_FLOAT_EQ(scale->HideEndScale(), 0.8f);

    windows->OpenWindow<TestPlainWindow>();
    EXPECT_FLOAT_EQ(BodyScale(plain), 0.6f);
    // The open has to finish first so that the close is measured from full scale: 1 to 0.8, hence
    // 0.9 at its middle.
    Settle();
    plain.Close();
    backend.RunFrames(3);  // half of 0.15 s on the template's straight close curve
    EXPECT_NEAR(BodyScale(plain), 0.9f, 1e-4f);

    ScaleGuiAnim& other = Find("WindowAnimTemplate").AddComponent<ScaleGuiAnim>();
    // A null source is accepted: the call returns the animation itself and the default values stay
    // in place.
    EXPECT_EQ(other.CopyFrom(nullptr), &other);
    EXPECT_FLOAT_EQ(other.DurationShow, BaseUIAnimation::DEFAULT_DURATION_SHOW);
    EXPECT_FLOAT_EQ(other.ShowStartScale(), ScaleGuiAnim::DEFAULT_SHOW_START_SCALE);
}

TEST_F(WindowAnimationTest, ClosingDuringTheOpenCancelsTheOpenCompletion) {
    LoadAndStart();
    auto& plain = Window<TestPlainWindow>();
    Count(plain);
    windows->OpenWindow<TestPlainWindow>();
    // 0.05 s into the template's 0.2 s open, so the close arrives while the window is still
    // growing. Settle then runs well past the time at which the open would have completed.
    backend.RunFrames(2);
    windows->CloseWindow(&plain);
    Settle();
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(plain.IsClosed());
}

TEST_F(WindowAnimationTest, TransitionsRunWhileTheGameIsStoppedByTimeScale) {
    LoadAndStart();
    auto& plain = Window<TestPlainWindow>();
    // Set before the open, so a transition on scaled time would never advance and the window would
    // stay in its animation.
    runtime.GetTime().SetTimeScale(0.f);
    windows->OpenWindow<TestPlainWindow>();
    Settle();
    EXPECT_TRUE(plain.IsOpened());
    Tap(Find("PlainWindow/Window/CloseButton"));
    Settle();
    EXPECT_TRUE(plain.IsClosed());
}

TEST_F(WindowAnimationTest, AWindowWithItsOwnSlideUsesOnlyThat) {
    LoadAndStart([](Json& document) {
        // The body is picked by its index among the window's children; the name check stops the
        // edit if the layout changes.
        Json& body = WindowNode(document, "PlainWindow")["children"][1];
        ASSERT_EQ(body["name"], "Window");
        body["components"].push_back({{"type", "PositionGuiAnim"},
                                      {"_outOffScreenPos", {0, -1400}},
                                      {"DurationShow", 0.2},
                                      {"DurationHide", 0.1}});
    });
    auto& plain = Window<TestPlainWindow>();
    Count(plain);
    ASSERT_EQ(plain.WindowAnimations().size(), 1u);
    EXPECT_NE(dynamic_cast<PositionGuiAnim*>(plain.WindowAnimations()[0]), nullptr);
    // The scene still holds the template here, so a missing scale animation shows that the
    // window's own slide kept the template from being copied.
    EXPECT_EQ(plain.GetGameObject()->GetComponent<ScaleGuiAnim>(), nullptr);

    fl::RectTransform& body = *plain.WindowRect();
    windows->OpenWindow<TestPlainWindow>();
    EXPECT_EQ(body.AnchoredPosition(), Vector2(0, -1400));
    Settle();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(body.AnchoredPosition(), Vector2(0, 0));
    EXPECT_FLOAT_EQ(body.GetTransform().LocalScale().x, 1.f);
    plain.Close();
    Settle();
    EXPECT_EQ(closed, 1);
    // The body stays at the off-screen position after the close; the next open starts there too.
    EXPECT_EQ(body.AnchoredPosition(), Vector2(0, -1400));
}

}  // namespace
}  // namespace fl::test
