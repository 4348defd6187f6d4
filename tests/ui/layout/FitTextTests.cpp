#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/scene/SceneDocument.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextLabel.h"
#include "support/EngineFixture.h"
#include "ui/layout/FitText.h"

namespace fl::test {
namespace {

constexpr const char* LONG_TEXT =
    "The boat has brought a train of passengers. Press the passenger on the start tile and drag along "
    "the arrow to the marked tiles.";

Vector2 Measured(const std::string& text, float fontSize, bool wrap, Vector2 box) {
    return RichText::Measure(text, Font::Default(), fontSize, wrap ? box.x : 0.f);
}

class FitTextTest : public EngineFixture {
protected:
    FitTextTest() {
        runtime.GetScreen().SetSize(1000.f, 2000.f);
        FitText::DriveFrom(runtime);
    }

    // A label of the given size under a full-screen canvas; `stretch` spans it across the
    // screen instead (anchors 0..1 across, the width a margin).
    TextLabel& Label(const std::string& text, Vector2 size, bool wrap, bool stretch = false) {
        const nlohmann::json rect =
            stretch ? nlohmann::json{{"type", "RectTransform"},
                                     {"_anchorMin", {0, 0.5}},
                                     {"_anchorMax", {1, 0.5}},
                                     {"_sizeDelta", {size.x, size.y}}}
                    : nlohmann::json{{"type", "RectTransform"}, {"_sizeDelta", {size.x, size.y}}};
        const nlohmann::json document = {
            {"name", "Canvas"},
            {"components", {{{"type", "RectTransform"}, {"_anchorMin", {0, 0}}, {"_anchorMax", {1, 1}}}}},
            {"children",
             {{{"name", "Label"},
               {"components",
                {rect,
                 {{"type", "TextLabel"}, {"_text", text}, {"_fontSize", 48}, {"_wordWrap", wrap}},
                 {{"type", "FitText"}, {"_minFontSize", 20}}}}}}}};
        GameObject* root = LoadObject(document, scene(), nullptr, DocumentContext{"test", nullptr});
        return *root->GetTransform().Find("Label")->GetComponent<TextLabel>();
    }
};

TEST_F(FitTextTest, FittingSizeIsTheLargestThatFitsWithinItsBounds) {
    struct Case {
        const char* name;
        std::string text;
        bool wrap;
        Vector2 box;
    } cases[] = {
        {"short line", "Play", false, {400.f, 100.f}},
        {"long line", "Начать заново", false, {320.f, 130.f}},
        {"wrapped paragraph", LONG_TEXT, true, {900.f, 180.f}},
        {"line with a sprite", "<sprite name=Soft>150000", false, {250.f, 140.f}},
    };
    for (const Case& c : cases) {
        const float size = FitText::FittingSize(c.text, c.wrap, c.box, 60.f, 10.f);
        const Vector2 fitted = Measured(c.text, size, c.wrap, c.box);
        EXPECT_LE(fitted.x, c.box.x + 0.5f) << c.name;
        EXPECT_LE(fitted.y, c.box.y + 0.5f) << c.name;
        if (size < 60.f) {
            // One step larger no longer fits: the text is not shrunk more than it must be.
            const Vector2 larger = Measured(c.text, size + 1.f, c.wrap, c.box);
            EXPECT_TRUE(larger.x > c.box.x || larger.y > c.box.y) << c.name << " at " << size;
        }
    }
    EXPECT_EQ(FitText::FittingSize("Play", false, {400.f, 100.f}, 60.f, 10.f), 60.f);
    // Nothing fits a tiny box: the smallest size, never below it; empty text keeps its size.
    EXPECT_EQ(FitText::FittingSize(LONG_TEXT, true, {40.f, 10.f}, 60.f, 10.f), 10.f);
    EXPECT_EQ(FitText::FittingSize("", false, {1.f, 1.f}, 60.f, 10.f), 60.f);
}

TEST_F(FitTextTest, ALabelShrinksForLongTextAndGrowsBackToItsAuthoredSize) {
    TextLabel& label = Label("Restart", {320.f, 130.f}, false);
    backend.RunFrame();
    EXPECT_EQ(label.FontSize(), 48.f);

    label.SetText("Начать заново уровень");
    backend.RunFrame();
    EXPECT_LT(label.FontSize(), 48.f);
    EXPECT_GE(label.FontSize(), 20.f);
    EXPECT_LE(label.PreferredWidth(), 320.5f);

    label.SetText("Hint");
    backend.RunFrame();
    EXPECT_EQ(label.FontSize(), 48.f);
}

TEST_F(FitTextTest, AWrappedLabelRefitsWhenTheScreenChangesItsWidth) {
    // 200 units of margin: the label is 800 wide in portrait and 1800 wide on a landscape screen.
    TextLabel& label = Label(LONG_TEXT, {-200.f, 150.f}, true, true);
    runtime.GetScreen().SetSize(1000.f, 2000.f);
    backend.RunFrame();
    const float portrait = label.FontSize();
    EXPECT_LT(portrait, 48.f);
    EXPECT_LE(label.PreferredHeight(), 150.5f);

    runtime.GetScreen().SetSize(2000.f, 1000.f);
    backend.RunFrame();
    EXPECT_GT(label.FontSize(), portrait);
    EXPECT_LE(label.PreferredHeight(), 150.5f);
}

// Labels are re-measured only in frames after something that can change a box or a text: each of
// those must still reach a label, frames after the last change included.
TEST_F(FitTextTest, ALabelRefitsAfterItsBoxItsActivityOrItsParentChanges) {
    TextLabel& label = Label("Начать заново", {600.f, 130.f}, false);
    RectTransform& rect = *label.GetComponent<RectTransform>();
    backend.RunFrame();
    backend.RunFrame();
    EXPECT_EQ(label.FontSize(), 48.f);

    rect.SetSizeDelta({200.f, 130.f});
    backend.RunFrame();
    const float narrow = label.FontSize();
    EXPECT_LT(narrow, 48.f);
    EXPECT_LE(label.PreferredWidth(), 200.5f);

    // Switched off, given a shorter text and a wider box, then shown again: fitted when shown.
    label.GetGameObject()->SetActive(false);
    backend.RunFrame();
    label.SetText("Hint");
    rect.SetSizeDelta({600.f, 130.f});
    backend.RunFrame();
    EXPECT_EQ(label.FontSize(), narrow);
    label.GetGameObject()->SetActive(true);
    backend.RunFrame();
    EXPECT_EQ(label.FontSize(), 48.f);

    // Moved under a narrow parent it spans: the parent's box is its own.
    label.SetText("Начать заново");
    GameObject& box = scene().CreateObject("Box");
    auto& boxRect = box.AddComponent<RectTransform>();
    boxRect.SetParent(&label.GetGameObject()->Parent()->GetTransform(), false);
    boxRect.SetSizeDelta({250.f, 130.f});
    backend.RunFrame();
    EXPECT_EQ(label.FontSize(), 48.f);
    rect.SetAnchors({0.f, 0.f}, {1.f, 1.f});
    rect.SetSizeDelta({0.f, 0.f});
    rect.SetParent(&box.GetTransform(), false);
    backend.RunFrame();
    EXPECT_LE(label.PreferredWidth(), 250.5f);
    EXPECT_LT(label.FontSize(), 48.f);
}

}  // namespace
}  // namespace fl::test
