/*
 * Checks that LandscapeRect gives a RectTransform a second placement on wide screens and puts the
 * first one back on tall ones. The fixture connects the component to the runtime once, so a test
 * only has to resize the screen, run a frame and read the rectangle. Nothing moves until that
 * frame has run.
 */
#include <gtest/gtest.h>

#include <optional>

#include <nlohmann/json.hpp>

#include "platform/scene/SceneDocument.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "ui/layout/LandscapeRect.h"

namespace fl::test {
namespace {

class LandscapeRectTest : public EngineFixture {
protected:
    LandscapeRectTest() {
        runtime.GetScreen().SetSize(1080.f, 1920.f);
        LandscapeRect::DriveFrom(runtime);
    }

    // A tip stretched along the bottom in portrait, a centred box in landscape (from `fromAspect`
    // on, when given).
    RectTransform& Tip(bool active = true, std::optional<float> fromAspect = std::nullopt) {
        auto document =
            nlohmann::json::parse(R"({"name": "Canvas", "components": [{"type": "RectTransform"}],
            "children": [{"name": "Tip", "components": [
              {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 0], "_pivot": [0.5, 0],
               "_sizeDelta": [-80, 320], "_anchoredPosition": [0, 380]},
              {"type": "LandscapeRect", "_anchorMin": [0.5, 0], "_anchorMax": [0.5, 0], "_pivot": [0.5, 0],
               "_sizeDelta": [1240, 320], "_anchoredPosition": [0, 40]}]}]})");
        // Reached by position: component 1 of the first child is the LandscapeRect, so the order
        // in the JSON above must not change.
        if (fromAspect) document["children"][0]["components"][1]["_fromAspect"] = *fromAspect;
        GameObject* root = LoadObject(document, scene(), nullptr, DocumentContext{"test", nullptr});
        GameObject& tip = *root->GetTransform().Find("Tip")->GetGameObject();
        // Switched off before any frame runs, so a hidden tip has never been placed while visible.
        tip.SetActive(active);
        return *tip.GetComponent<RectTransform>();
    }
};

TEST_F(LandscapeRectTest, EachOrientationGetsItsOwnPlacementAndTurningBackRestoresIt) {
    RectTransform& tip = Tip();
    backend.RunFrame();
    EXPECT_EQ(tip.AnchorMax(), Vector2(1.f, 0.f));
    EXPECT_EQ(tip.AnchoredPosition(), Vector2(0.f, 380.f));

    runtime.GetScreen().SetSize(1920.f, 1080.f);
    backend.RunFrame();
    EXPECT_EQ(tip.AnchorMin(), Vector2(0.5f, 0.f));
    EXPECT_EQ(tip.AnchorMax(), Vector2(0.5f, 0.f));
    EXPECT_EQ(tip.SizeDelta(), Vector2(1240.f, 320.f));
    EXPECT_EQ(tip.AnchoredPosition(), Vector2(0.f, 40.f));

    // Landscape has overwritten the portrait values in the RectTransform, so they can only come
    // back if they were kept before the switch.
    runtime.GetScreen().SetSize(1080.f, 1920.f);
    backend.RunFrame();
    EXPECT_EQ(tip.AnchorMin(), Vector2(0.f, 0.f));
    EXPECT_EQ(tip.AnchorMax(), Vector2(1.f, 0.f));
    EXPECT_EQ(tip.SizeDelta(), Vector2(-80.f, 320.f));
    EXPECT_EQ(tip.AnchoredPosition(), Vector2(0.f, 380.f));
}

TEST_F(LandscapeRectTest, APlacementCanTakeOverOnScreensNarrowerThanSquare) {
    RectTransform& early = Tip(true, 0.78f);
    RectTransform& plain = Tip();
    struct Case {
        float width, height;
        bool early, plain;
    } cases[] = {{768, 1024, false, false}, {850, 1000, true, false}, {1000, 1000, true, false}, {1001, 1000, true, true}};
    // Width over height decides. 768x1024 is 0.75, below 0.78, so neither switches; 850x1000 is
    // 0.85, so only the early one does. A square is still portrait for the plain one, which needs
    // more width than height, as 1001x1000 has.
    for (const Case& c : cases) {
        runtime.GetScreen().SetSize(c.width, c.height);
        backend.RunFrame();
        // The width tells the placements apart: 1240 in landscape, -80 in portrait.
        EXPECT_EQ(early.SizeDelta().x == 1240.f, c.early) << c.width << "x" << c.height;
        EXPECT_EQ(plain.SizeDelta().x == 1240.f, c.plain) << c.width << "x" << c.height;
    }
}

TEST_F(LandscapeRectTest, AHiddenWindowIsPlacedSoItOpensWhereItBelongs) {
    RectTransform& tip = Tip(false);
    runtime.GetScreen().SetSize(1920.f, 1080.f);
    backend.RunFrame();
    EXPECT_EQ(tip.SizeDelta(), Vector2(1240.f, 320.f));
    // A placement the game moves by hand within one orientation is left alone.
    tip.SetAnchoredPosition({0.f, 90.f});
    // The screen stays the same for these frames; a component that placed its rectangle every
    // frame would pull y back to 40.
    backend.RunFrames(3);
    EXPECT_EQ(tip.AnchoredPosition(), Vector2(0.f, 90.f));
}

}  // namespace
}  // namespace fl::test
