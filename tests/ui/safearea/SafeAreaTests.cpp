/*
 * Checks how SafeArea turns the screen's safe rectangle into anchors, when it does so again, and
 * how SafeAreaData supplies rectangles for simulated devices. The panel tests load a small canvas,
 * set size and safe area on the runtime's screen, and read the anchors back after a direct call or
 * a frame. The device test needs no panel and passes its own Screen objects to the lookup.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/scene/SceneDocument.h"
#include "support/EngineFixture.h"
#include "ui/safearea/SafeArea.h"
#include "ui/safearea/SafeAreaData.h"

namespace fl::test {
namespace {

class SafeAreaTest : public EngineFixture {
protected:
    SafeAreaTest() {
        runtime.GetScreen().SetSize(1000.f, 2000.f);
        SafeArea::DriveFrom(runtime);
    }

    // A full-screen panel under a canvas with the given flags.
    SafeArea& Panel(const std::string& flags, bool withRect = true) {
        // The trailing comma belongs to the optional piece, so the component list stays valid JSON
        // with or without it. In the same way, non-empty flags must begin with a comma, as they
        // follow the type entry.
        const std::string rect =
            withRect ? R"({"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 1]},)" : "";
        const std::string text =
            R"({"name": "Canvas", "components": [{"type": "RectTransform"}], "children": [
            {"name": "Panel", "components": [)" +
            rect + R"({"type": "SafeArea")" + flags + "}]}]}";
        GameObject* root =
            LoadObject(nlohmann::json::parse(text), scene(), nullptr, DocumentContext{"test", nullptr});
        return *root->GetTransform().Find("Panel")->GetComponent<SafeArea>();
    }
    // Only for panels built with a rectangle; without one the component pointer is null.
    static std::pair<Vector2, Vector2> Anchors(SafeArea& area) {
        auto* rect = area.GetComponent<RectTransform>();
        return {rect->AnchorMin(), rect->AnchorMax()};
    }
};

TEST_F(SafeAreaTest, EdgeFlagsChooseWhichAnchorsFollowTheSafeArea) {
    struct Case {
        const char* flags;
        Vector2 min, max;
    } cases[] = {
        {"", {0.f, 0.05f}, {0.9f, 0.95f}},
        {R"(, "_left": false, "_right": false, "_bottom": false, "_top": false)", {0, 0}, {1, 1}},
        {R"(, "_y": false, "_bottom": false)", {0.f, 0.f}, {0.9f, 1.f}},  // top follows the full height
        {R"(, "_x": false)", {0.f, 0.05f}, {1.f, 0.95f}},
        {R"(, "_top": false, "_left": false)", {0.f, 0.05f}, {0.9f, 1.f}},
    };
    // On the 1000 x 2000 screen this gives left 0, bottom 100 / 2000 = 0.05, right 900 / 1000 =
    // 0.9 and top (100 + 1800) / 2000 = 0.95. An edge that is switched off keeps 0 or 1 instead.
    runtime.GetScreen().SetSafeArea({0.f, 100.f, 900.f, 1800.f});
    for (const Case& c : cases) {
        // A new panel for each row, so anchors set by an earlier row cannot hide a mistake. The
        // area is applied directly, with no frame in between.
        SafeArea& area = Panel(c.flags);
        area.ApplySafeArea(SafeArea::GetSafeArea());
        const auto [min, max] = Anchors(area);
        EXPECT_NEAR(min.x, c.min.x, 1e-6f) << c.flags;
        EXPECT_NEAR(min.y, c.min.y, 1e-6f) << c.flags;
        EXPECT_NEAR(max.x, c.max.x, 1e-6f) << c.flags;
        EXPECT_NEAR(max.y, c.max.y, 1e-6f) << c.flags;
    }
}

TEST_F(SafeAreaTest, FitsOnTheFirstFrameAndAgainOnlyWhenTheSafeAreaChanges) {
    runtime.GetScreen().SetSafeArea({0.f, 100.f, 1000.f, 1800.f});
    SafeArea& area = Panel("");
    backend.RunFrame();
    EXPECT_NEAR(Anchors(area).first.y, 0.05f, 1e-6f);

    // Nobody refits an unchanged safe area: a hand-set anchor survives later frames.
    area.GetComponent<RectTransform>()->SetAnchors({0.2f, 0.2f}, {0.8f, 0.8f});
    backend.RunFrames(5);
    EXPECT_EQ(Anchors(area).first, Vector2(0.2f, 0.2f));

    runtime.GetScreen().SetSize(2000.f, 1000.f);  // rotated: the safe area is the whole screen
    backend.RunFrame();
    // The hand-set 0.2 is gone, which shows that the changed safe area caused a new fit.
    EXPECT_EQ(Anchors(area).first, Vector2(0.f, 0.f));
    EXPECT_EQ(Anchors(area).second, Vector2(1.f, 1.f));
    EXPECT_EQ(area.LastSafeArea().width, 2000.f);
}

TEST_F(SafeAreaTest, APanelWithoutARectangleSaysSoOnceAndStaysInert) {
    Panel("", false);
    backend.RunFrames(3);
    // Three frames but one error: a report on every frame would count 3.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("Panel"));
}

TEST_F(SafeAreaTest, SimulatedDevicesScaleTheirTablesToTheScreen) {
    Screen screen;
    screen.SetSize(2000.f, 1000.f);
    const auto lsr = SafeAreaData::Get(DeviceType::Pixel3XL_LSR, screen);
    // Fatal because the optional is dereferenced below.
    ASSERT_TRUE(lsr);
    // x and width add up to 2000, so this device loses space on the left only, and the height
    // stays whole.
    EXPECT_NEAR(lsr->x, 115.5405f, 1e-3f);
    EXPECT_NEAR(lsr->y, 0.f, 1e-3f);
    EXPECT_NEAR(lsr->width, 1884.4595f, 1e-3f);
    EXPECT_NEAR(lsr->height, 1000.f, 1e-3f);

    // The P20 entry reads the Mi 8 SE table; portrait screens take the first rectangle.
    Screen portrait;
    portrait.SetSize(1000.f, 2000.f);
    // The tables hold fractions of the screen, so the expected value is the fraction times 2000,
    // here about 1962.6.
    EXPECT_NEAR(SafeAreaData::Get(DeviceType::HuaweiP20, portrait)->height, 0.9812834f * 2000.f, 1e-2f);
    EXPECT_NEAR(SafeAreaData::Get(DeviceType::iPhoneX, portrait)->y, 0.04187192f * 2000.f, 1e-3f);

    // None keeps the platform's own, except on a 2244-pixel-high screen, taken for a P20.
    portrait.SetSafeArea({0.f, 10.f, 1000.f, 1900.f});
    EXPECT_EQ(SafeAreaData::Get(DeviceType::None, portrait)->y, 10.f);
    Screen p20;
    p20.SetSize(1080.f, 2244.f);
    EXPECT_NEAR(SafeAreaData::Get(DeviceType::None, p20)->height, 0.9236453f * 2244.f, 1e-2f);

    // A device value the lookup does not know gives an empty result and a logged error, not the
    // platform's own area, so callers must test the optional.
    EXPECT_FALSE(SafeAreaData::Get(static_cast<DeviceType>(7), portrait));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "sim"));
}

}  // namespace
}  // namespace fl::test
