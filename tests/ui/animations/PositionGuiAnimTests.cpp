/*
 * Checks which screen edge a panel slides out to, how far it has to travel, and how its open and
 * close slides run over time. The fixture puts one panel with the animation on a canvas, and the
 * tests change its anchors, size and position before asking for a result. The geometry tests need
 * no frames, while the slide test steps the backend and reads the panel's anchored position back.
 */
#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "support/EngineFixture.h"
#include "ui/animations/PositionGuiAnim.h"

namespace fl::test {
namespace {

// One panel on a screen-space canvas of a portrait 1080 x 1920 screen.
class PositionGuiAnimTest : public EngineFixture {
protected:
    PositionGuiAnimTest() {
        runtime.SetPlaying(true);
        runtime.GetScreen().SetSize(1080.f, 1920.f);
        GameObject& canvas = scene().CreateObject("Canvas");
        canvas.AddComponent<fl::RectTransform>();
        canvas.AddComponent<Canvas>();
        GameObject& object = canvas.CreateChild("Panel");
        panel = &object.AddComponent<fl::RectTransform>();
        anim = &object.AddComponent<PositionGuiAnim>();
    }
    fl::RectTransform* panel = nullptr;
    PositionGuiAnim* anim = nullptr;
};

TEST_F(PositionGuiAnimTest, TheHideDirectionFollowsTheAnchors) {
    struct Case {
        Vector2 min, max;
        Direction expected;
    };
    // A corner touches two edges and the expected pick is not symmetric: bottom-left goes Down
    // rather than Left, top-right goes Right rather than Up.
    const Case cases[] = {
        {{0, 0}, {0, 0}, Direction::Down},        // bottom-left corner
        {{0, 0.5f}, {0, 0.5f}, Direction::Left},  // middle of the left edge
        {{0.5f, 0}, {0.5f, 0}, Direction::Down},  // bottom centre
        {{1, 1}, {1, 1}, Direction::Right},       // top-right only
        {{0.5f, 1}, {0.5f, 1}, Direction::Up},    // top centre
        {{0.5f, 0.5f}, {0.5f, 0.5f}, Direction::None},
    };
    for (const Case& c : cases) {
        panel->SetAnchors(c.min, c.max);
        EXPECT_EQ(anim->GetHideDirection(), c.expected) << c.min.x << "," << c.min.y;
    }
}

TEST_F(PositionGuiAnimTest, OffScreenDistancesAddTheSizeToThePosition) {
    panel->SetSizeDelta({300, 400});
    // Size 300 x 400 at (-50, -30) gives 400 + 30 = 430 vertically and 300 + 50 = 350
    // horizontally; the direction sets the sign.
    panel->SetAnchoredPosition({-50, -30});
    EXPECT_EQ(anim->GetOutOffScreenDelta(Direction::Down), Vector2(0, -430));
    EXPECT_EQ(anim->GetOutOffScreenDelta(Direction::Up), Vector2(0, 430));
    EXPECT_EQ(anim->GetOutOffScreenDelta(Direction::Left), Vector2(-350, 0));
    EXPECT_EQ(anim->GetOutOffScreenDelta(Direction::Right), Vector2(350, 0));
    panel->SetAnchors({0.5f, 1}, {0.5f, 1});
    EXPECT_EQ(anim->GetOutOffScreenDelta(Direction::None), Vector2(0, 430));  // its hide direction
    EXPECT_TRUE(PositionGuiAnim::IsVertical(Direction::Down));
    EXPECT_FALSE(PositionGuiAnim::IsVertical(Direction::Left));

    // The test sets no direction, so the calculation stores the one found from the top-centre
    // anchors. The target is position plus delta: (-50, -30) + (0, 430) = (-50, 400).
    anim->CalculateOffscreenPos();
    EXPECT_EQ(anim->GetDirection(), Direction::Up);
    EXPECT_EQ(anim->OutOffScreenPos(), Vector2(-50, 400));

    // Anchors that hug no edge slide up.
    panel->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The calculation above left Up stored. Back at None, the direction has to be worked out from
    // the anchors again.
    anim->SetDirection(Direction::None);
    anim->CalculateOffscreenPos();
    EXPECT_EQ(anim->GetDirection(), Direction::Up);
}

TEST_F(PositionGuiAnimTest, SlidesOnUnscaledTimeAndOverlappingSlidesBothComplete) {
    panel->SetAnchoredPosition({0, 200});
    anim->SetOutOffScreenPos({0, -2000});
    // Init takes the current anchored position as the resting one, so the panel must be placed
    // before it.
    anim->Init();
    ASSERT_EQ(anim->DefaultPos(), Vector2(0, 200));
    runtime.GetTime().SetTimeScale(0.f);

    std::vector<std::string> done;
    anim->PlayOpenAnimation(nullptr, [&done] { done.push_back("open"); });
    EXPECT_EQ(panel->AnchoredPosition(), Vector2(0, -2000));
    backend.RunSeconds(0.1f);  // a third of the way: eased, so less than a third of the distance
    // At constant speed the 2200 units from -2000 to 200 would put y near -1267 after a third of
    // the time; the slow start keeps it below that.
    const float y = panel->AnchoredPosition().y;
    EXPECT_GT(y, -2000.f);
    EXPECT_LT(y, -2000.f + 2200.f / 3.f);

    // The close does not stop the open; the close ends first, the open last.
    anim->PlayCloseAnimation(nullptr, [&done] { done.push_back("close"); });
    // Both slides move the same panel, so the one that ends last decides where it rests: at the
    // open's 200, not the close's -2000.
    backend.RunSeconds(1.f);
    EXPECT_EQ(done, (std::vector<std::string>{"close", "open"}));
    EXPECT_EQ(panel->AnchoredPosition(), Vector2(0, 200));
}

}  // namespace
}  // namespace fl::test
