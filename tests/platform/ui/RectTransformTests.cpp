/*
 * Checks how UI rectangles resolve from anchors, pivot, size delta and anchored position into
 * screen or world rectangles. A rectangle's size is its anchor span times the parent's size plus
 * its size delta, and this repeats from the canvas down, so each expected number can be worked out
 * by hand. The tests change screens, canvas scale, parents and transforms, then read the result
 * back at once. Unless a test resizes it, the screen is 1080 x 1920 with its centre at (540, 960).
 */
#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/Mathf.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiFixture.h"

namespace fl::test {
namespace {

using RectTransformTest = UiFixture;

// One layout and its expected result. The result is split into a constant and parts per screen
// width and height, so one row serves every screen size.
struct AnchorCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    // Expected screen rectangle on a W x H screen as (x, y, width, height) = base + W * wFactor + H * hFactor.
    Rect constant, perWidth, perHeight;
};

// The top-right case on 1080 x 1920 gives x = -210 + 1080 = 870 and y = -120 + 1920 = 1800, with
// its size fixed at 200 x 100.
Rect Expected(const AnchorCase& c, Vector2 screen) {
    return {c.constant.x + c.perWidth.x * screen.x + c.perHeight.x * screen.y,
            c.constant.y + c.perWidth.y * screen.x + c.perHeight.y * screen.y,
            c.constant.width + c.perWidth.width * screen.x + c.perHeight.width * screen.y,
            c.constant.height + c.perWidth.height * screen.x + c.perHeight.height * screen.y};
}

TEST_F(RectTransformTest, AnchorsAndPivotsResolveForPortraitAndLandscape) {
    const AnchorCase cases[] = {
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-10, -20},
         {-210, -120, 200, 100}, {1, 0, 0, 0}, {0, 1, 0, 0}},
        {"centre, pivot bottom-left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {5, 5},
         {5, 5, 200, 100}, {0.5f, 0, 0, 0}, {0, 0.5f, 0, 0}},
        {"bottom centre", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {300, 80}, {0, 50},
         {-150, 50, 300, 80}, {0.5f, 0, 0, 0}, {0, 0, 0, 0}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -60}, {0, 0},
         {20, 30, -40, -60}, {0, 0, 1, 0}, {0, 0, 0, 1}},
        {"left column", {0, 0}, {0, 1}, {0, 0.5f}, {100, 0}, {10, 0},
         {10, 0, 100, 0}, {0, 0, 0, 0}, {0, 0, 0, 1}},
        {"upper half, offset", {0, 0.5f}, {1, 1}, {0.5f, 0}, {0, -100}, {0, 40},
         {0, 40, 0, -100}, {0, 0, 1, 0}, {0, 0.5f, 0, 0.5f}},
    };
    for (const Vector2 screen : {Vector2(1080, 1920), Vector2(1920, 1080), Vector2(750, 1334)}) {
        runtime.GetScreen().SetSize(screen.x, screen.y);
        for (const auto& c : cases) {
            GameObject& object = canvas->CreateChild(c.name);
            auto& rect = object.AddComponent<RectTransform>();
            rect.SetAnchors(c.anchorMin, c.anchorMax);
            rect.SetPivot(c.pivot);
            rect.SetSizeDelta(c.sizeDelta);
            rect.SetAnchoredPosition(c.anchored);
            // The stretched case spans the full parent, so on 1080 x 1920 it measures 1080 - 40 by
            // 1920 - 60, and its centred pivot splits the margins evenly into 20 and 30.
            EXPECT_TRUE(RectNear(rect.GetScreenRect(), Expected(c, screen)))
                << c.name << " on " << screen.x << "x" << screen.y << ": " << ::testing::PrintToString(rect.GetScreenRect());
            // The pivot is where the rectangle says it is.
            const Rect expected = Expected(c, screen);
            // World position is that of the pivot, not of a corner. For the bottom centre case at
            // width 1080 the rectangle starts at 390, and 390 + 0.5 * 300 = 540.
            const Vector3 pivot = rect.WorldPosition();
            EXPECT_NEAR(pivot.x, expected.x + c.pivot.x * expected.width, 1e-3f) << c.name;
            EXPECT_NEAR(pivot.y, expected.y + c.pivot.y * expected.height, 1e-3f) << c.name;
        }
    }
}

TEST_F(RectTransformTest, NestedRectanglesResolveThroughTheirParents) {
    // A 400 x 300 panel whose bottom-left corner sits at the screen centre...
    RectTransform& panel = AddRect(*canvas, "Panel", {0, 0}, {400, 300});
    panel.SetPivot({0, 0});
    // ...and its right half, inset by 10 on every side.
    GameObject& half = panel.GetGameObject()->CreateChild("Half");
    auto& rect = half.AddComponent<RectTransform>();
    rect.SetAnchors({0.5f, 0}, {1, 1});
    // The anchors give 200 x 300, and taking off 20 around a centred pivot leaves 10 on each side.
    // In panel space that is 210 to 390 across and 10 to 290 up.
    rect.SetSizeDelta({-20, -20});
    EXPECT_TRUE(RectNear(rect.GetScreenRect(), {540 + 210, 960 + 10, 180, 280}));
    EXPECT_TRUE(ApproxEqual(rect.Size(), {180, 280}, 1e-3f));

    // Scale and rotation live on the transform and apply around the parent's pivot.
    panel.GetTransform().SetLocalScale({2, 2, 1});
    // Doubling around the panel's bottom-left pivot doubles offset and size alike: 210 becomes 420
    // and 180 becomes 360.
    EXPECT_TRUE(RectNear(rect.GetScreenRect(), {540 + 420, 960 + 20, 360, 560}));
    // The scale goes back to one first, so that the rotation is checked alone.
    panel.GetTransform().SetLocalScale(Vector3::One());
    panel.GetTransform().SetLocalEulerAngles({0, 0, 90});
    // A quarter turn counter-clockwise: x becomes y, y becomes -x.
    EXPECT_TRUE(RectNear(rect.GetScreenRect(), {540 - 290, 960 + 210, 280, 180}, 1e-2f));

    // Corners keep the rectangle's own order when it turns. Its bottom-left (210, 10) lands at
    // (-10, 210) from the screen centre, which is the lower right of the turned shape as seen on
    // screen.
    const auto corners = rect.GetWorldCorners();
    EXPECT_TRUE(ApproxEqual(Vector2(corners[0].x, corners[0].y), {540 - 10, 960 + 210}, 1e-2f));  // bottom-left
    EXPECT_TRUE(ApproxEqual(Vector2(corners[2].x, corners[2].y), {540 - 290, 960 + 390}, 1e-2f));  // top-right
}

TEST_F(RectTransformTest, SizesFollowEveryChangeUpTheChain) {
    // Canvas (1080 x 1920) > Panel (400 x 300) > Leaf (stretched, inset 10), asked after each change.
    RectTransform& panel = AddRect(*canvas, "Panel", {0, 0}, {400, 300});
    RectTransform& leaf = AddRect(*panel.GetGameObject(), "Leaf", {0, 0}, {-20, -20});
    leaf.SetAnchors({0, 0}, {1, 1});
    RectTransform& other = AddRect(*canvas, "Other", {0, 0}, {100, 50});
    Canvas& rootCanvas = *canvas->GetComponent<Canvas>();
    // The changes build on one another and are not undone, so their order is part of the test. The
    // leaf is never touched directly except when it moves to its new parent, so a size remembered
    // from before a change would show up.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"the parent resized", [&] { panel.SetSizeDelta({600, 200}); }},
        {"the parent anchored to stretch", [&] { panel.SetAnchors({0, 0}, {1, 0.5f}); }},
        {"the screen turned", [&] { runtime.GetScreen().SetSize(1920.f, 1080.f); }},
        {"the canvas scaled", [&] { rootCanvas.SetReferenceResolution({960, 540}, 0.f); }},
        {"moved under another parent", [&] { leaf.SetParent(&other.GetTransform(), false); }},
        {"a parent switched off and on",
         [&] {
             other.GetGameObject()->SetActive(false);
             other.GetGameObject()->SetActive(true);
         }},
        {"the parent's fields loaded anew",
         [&] {
             // As a document or a clone writes them: straight into the fields.
             struct SizeWriter final : FieldVisitorBase {
                 // Fields hands over each member by name, and this fills in the size alone. No
                 // setter runs, yet the leaf below must still see the new size.
                 void Vec2(const char* name, fl::Vector2& value) override {
                     if (std::string_view(name) == "_sizeDelta") value = {70, 30};
                 }
             } writer;
             other.Fields(writer);
         }},
    };
    const auto expected = [&] {
        // Worked out by hand from the fields, the same way up the chain.
        Vector2 size = runtime.GetScreen().Size() / rootCanvas.ScaleFactor(runtime.GetScreen().Size());
        std::vector<const RectTransform*> chain;
        // The walk stops before the root, which has no parent rectangle, because the canvas size
        // above already stands for it.
        for (const RectTransform* node = &leaf; node->ParentRect(); node = node->ParentRect()) chain.push_back(node);
        // Each size needs its parent's, so the chain collected upwards is walked in reverse. After
        // the stretch step the panel is 1080 + 600 by 960 + 200, that is 1680 x 1160, and the leaf
        // is 1660 x 1140.
        for (auto node = chain.rbegin(); node != chain.rend(); ++node)
            size = Vector2::Scale((*node)->AnchorMax() - (*node)->AnchorMin(), size) + (*node)->SizeDelta();
        return size;
    };
    EXPECT_TRUE(ApproxEqual(leaf.Size(), {380, 280}, 1e-3f));
    for (const auto& [name, change] : steps) {
        change();
        // The comparison is exact, so the size has to come from the same arithmetic whichever
        // change went before.
        EXPECT_EQ(leaf.Size(), expected()) << "after " << name;
    }
    // The last step wrote 70 x 30 into the new parent, and the leaf's inset of 10 on each side
    // leaves 50 x 10.
    EXPECT_TRUE(ApproxEqual(leaf.Size(), {50, 10}, 1e-3f));
}

TEST_F(RectTransformTest, RotatedRectangleHitTestsItsOwnShape) {
    RectTransform& bar = AddRect(*canvas, "Bar", {0, 0}, {400, 40});
    // The bar reaches 200 to each side of the centre and 20 up and down. After the quarter turn
    // those reaches swap, so 190 along x falls outside and 190 along y inside.
    EXPECT_TRUE(bar.ContainsScreenPoint(At({190, 0})));
    EXPECT_FALSE(bar.ContainsScreenPoint(At({0, 50})));
    bar.GetTransform().SetLocalEulerAngles({0, 0, 90});
    EXPECT_FALSE(bar.ContainsScreenPoint(At({190, 0})));
    EXPECT_TRUE(bar.ContainsScreenPoint(At({0, 190})));
    // A zero scale has no inverse, so a screen point cannot be carried back into the bar, and the
    // answer must be false even at its centre.
    bar.GetTransform().SetLocalScale({0, 1, 1});
    EXPECT_FALSE(bar.ContainsScreenPoint(At({0, 0})));  // collapsed: nothing to hit
}

TEST_F(RectTransformTest, ReferenceResolutionScalesTheCanvas) {
    canvas->GetComponent<Canvas>()->SetReferenceResolution({1080, 1920}, 0.5f);
    RectTransform& corner = AddRect(*canvas, "Corner", {-50, -50}, {100, 100});
    // Anchored to the top-right with a centred pivot, the 100 x 100 square moved in by 50 sits
    // flush in the corner. Its screen size therefore equals 100 times the canvas scale.
    corner.SetAnchors({1, 1}, {1, 1});

    runtime.GetScreen().SetSize(2160, 3840);  // twice the reference: everything doubles
    EXPECT_TRUE(RectNear(corner.GetScreenRect(), {2160 - 200, 3840 - 200, 200, 200}));
    // The width ratio is 1920 / 1080 and the height ratio 1080 / 1920. Their product is 1, so an
    // even match on a multiplicative scale gives exactly 1, where a plain average would give about
    // 1.17.
    runtime.GetScreen().SetSize(1920, 1080);  // the reference turned: width and height cancel out
    EXPECT_TRUE(RectNear(corner.GetScreenRect(), {1920 - 100, 1080 - 100, 100, 100}));
    canvas->GetComponent<Canvas>()->SetReferenceResolution({1080, 1920}, 1.f);  // match height
    // Matching height alone scales by 1080 / 1920 = 0.5625, which turns 100 units into 56.25
    // pixels and makes the canvas 1920 units high.
    EXPECT_TRUE(RectNear(corner.GetScreenRect(), {1920 - 56.25f, 1080 - 56.25f, 56.25f, 56.25f}));
    EXPECT_TRUE(ApproxEqual(canvas->GetComponent<RectTransform>()->Size(), {1920 / 0.5625f, 1920}, 1e-2f));
}

TEST_F(RectTransformTest, SetParentKeepsTheWorldPositionAndSetSizeMatchesTheAnchors) {
    RectTransform& item = AddRect(*canvas, "Item", {100, -200}, {50, 50});
    RectTransform& overlay = AddRect(*canvas, "Overlay", {0, 0}, {0, 0});
    overlay.SetAnchors({0, 0}, {1, 1});
    // A corner pivot and a half scale give the new parent a different origin and unit size, so the
    // item's anchored position has to be recomputed for it to stay in place.
    overlay.SetPivot({0, 1});
    overlay.GetTransform().SetLocalScale({0.5f, 0.5f, 1});

    const Vector3 before = item.WorldPosition();
    item.SetParent(&overlay.GetTransform(), true);
    EXPECT_EQ(item.ParentRect(), &overlay);
    EXPECT_TRUE(ApproxEqual(Vector2(item.WorldPosition().x, item.WorldPosition().y), {before.x, before.y}, 1e-2f));

    RectTransform& stretched = AddRect(*canvas, "Stretched", {0, 0}, {0, 0});
    stretched.SetAnchors({0.25f, 0}, {0.75f, 1});
    // SetSize works back to the size delta: the anchors span half of 1080 and all of 1920, so 600
    // x 1000 needs 600 - 540 = 60 and 1000 - 1920 = -920.
    stretched.SetSize({600, 1000});
    EXPECT_TRUE(ApproxEqual(stretched.SizeDelta(), {600 - 540, 1000 - 1920}, 1e-3f));
    EXPECT_TRUE(ApproxEqual(stretched.Size(), {600, 1000}, 1e-3f));
}

TEST_F(RectTransformTest, WorldSpaceCanvasMapsThroughItsTransform) {
    GameObject& world = scene().CreateObject("World");
    auto& root = world.AddComponent<RectTransform>();
    world.AddComponent<Canvas>().SetRenderMode(RenderMode::WorldSpace);
    root.SetSizeDelta({10, 10});
    world.GetTransform().SetPosition({100, 0, 5});
    // One canvas unit is a tenth of a world unit, so the label's offset of 20 becomes 2 and its
    // pivot lies at 100 + 2 = 102.
    world.GetTransform().SetLocalScale({0.1f, 0.1f, 0.1f});
    RectTransform& label = AddRect(world, "Label", {20, 0}, {10, 4});

    EXPECT_TRUE(label.IsWorldSpace());
    EXPECT_TRUE(ApproxEqual(root.Size(), {10, 10}));  // its own size, whatever the screen
    const Vector3 pivot = label.WorldPosition();
    EXPECT_TRUE(ApproxEqual(pivot, {102, 0, 5}, 1e-4f));
    // Going the other way, one world unit above the root's pivot is 1 / 0.1 = 10 canvas units.
    label.SetWorldPosition({100, 1, 5});
    EXPECT_TRUE(ApproxEqual(label.AnchoredPosition(), {0, 10}, 1e-3f));
}

TEST(Screen, SizeResetsTheSafeAreaAndChangesAreRaisedOnce) {
    Screen screen;
    int changes = 0;
    screen.Changed.Add(&screen, [&changes] { ++changes; });
    screen.SetSize(1080, 2340);
    screen.SetSafeArea({0, 80, 1080, 2180});
    screen.SetSafeArea({0, 80, 1080, 2180});  // the same again: no change
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(screen.IsPortrait());
    // The size and the safe area both change here, yet listeners hear of it once.
    screen.SetSize(2340, 1080);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(screen.SafeArea(), Rect(0, 0, 2340, 1080));
    EXPECT_FALSE(screen.IsPortrait());
    // A zero or negative side is raised to 1, so the size stays positive.
    screen.SetSize(0, -5);
    EXPECT_EQ(screen.Size(), Vector2(1, 1));
}

}  // namespace
}  // namespace fl::test
