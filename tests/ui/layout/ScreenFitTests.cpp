#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/scene/SceneDocument.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "ui/animations/ScaleGuiAnim.h"
#include "ui/layout/ScreenFit.h"

namespace fl::test {
namespace {

// A canvas authored for 1080 x 1920 with a 900 x 1200 window body in its middle.
class ScreenFitTest : public EngineFixture {
protected:
    ScreenFitTest() {
        runtime.GetScreen().SetSize(1080.f, 1920.f);
        ScreenFit::DriveFrom(runtime);
        const auto document = nlohmann::json::parse(R"({"name": "Canvas", "components": [
            {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]},
            {"type": "Canvas", "_referenceResolution": [1080, 1920], "_matchWidthOrHeight": 0.5}],
            "children": [{"name": "Body", "components": [
              {"type": "RectTransform", "_anchorMin": [0.5, 0.5], "_anchorMax": [0.5, 0.5], "_sizeDelta": [900, 1200]},
              {"type": "ScreenFit", "_margin": 20}, {"type": "ScaleGuiAnim"}]}]})");
        GameObject* root = LoadObject(document, scene(), nullptr, DocumentContext{"test", nullptr});
        body = root->GetTransform().Find("Body")->GetGameObject()->GetComponent<RectTransform>();
        animation = body->GetGameObject()->GetComponent<ScaleGuiAnim>();
    }
    float Scale() const { return body->GetTransform().LocalScale().x; }
    // On 1920 x 1080 the canvas is 1920 x 1080 units: the body fits in (1080 - 40) / 1200 of itself.
    static constexpr float LANDSCAPE_REST = 1040.f / 1200.f;

    RectTransform* body = nullptr;
    ScaleGuiAnim* animation = nullptr;
};

TEST_F(ScreenFitTest, ABodyTallerThanTheScreenRestsAtTheScaleThatFitsAndNeverAboveOne) {
    const ScreenFit& fit = *body->GetGameObject()->GetComponent<ScreenFit>();
    EXPECT_FLOAT_EQ(fit.RestingScale({1080.f, 1920.f}), 1.f);
    EXPECT_FLOAT_EQ(fit.RestingScale({2160.f, 3840.f}), 1.f);  // a bigger screen does not grow it
    EXPECT_NEAR(fit.RestingScale({1920.f, 1080.f}), LANDSCAPE_REST, 1e-5f);
    // Narrow rather than short: 1080 x 3840 is a canvas of 1080 / sqrt 2 x 3840 / sqrt 2 units.
    EXPECT_NEAR(fit.RestingScale({1080.f, 3840.f}), (1080.f / std::sqrt(2.f) - 40.f) / 900.f, 1e-4f);
}

TEST_F(ScreenFitTest, TheOpenAnimationGrowsTheBodyToItsRestAndAResizeRefitsItAtRest) {
    runtime.GetScreen().SetSize(1920.f, 1080.f);
    backend.RunFrame();
    int opened = 0;
    animation->PlayOpenAnimation(body, [&] { ++opened; });
    EXPECT_NEAR(Scale(), animation->ShowStartScale() * LANDSCAPE_REST, 1e-5f);
    backend.RunSeconds(1.f);
    EXPECT_EQ(opened, 1);
    EXPECT_NEAR(Scale(), LANDSCAPE_REST, 1e-5f);

    // Turned to portrait while open: the body at rest goes back to its own size.
    runtime.GetScreen().SetSize(1080.f, 1920.f);
    backend.RunFrame();
    EXPECT_FLOAT_EQ(Scale(), 1.f);
    runtime.GetScreen().SetSize(1920.f, 1080.f);
    backend.RunFrame();
    EXPECT_NEAR(Scale(), LANDSCAPE_REST, 1e-5f);

    // A resize in the middle of the close leaves the animation alone; it ends where it meant to.
    int closed = 0;
    animation->PlayCloseAnimation(body, [&] { ++closed; });
    backend.RunFrame();
    const float closing = Scale();
    runtime.GetScreen().SetSize(1080.f, 1920.f);
    backend.RunFrame();
    EXPECT_LT(Scale(), closing + 1e-4f);  // not jumped to the portrait rest of 1
    backend.RunSeconds(1.f);
    EXPECT_EQ(closed, 1);
    EXPECT_NEAR(Scale(), animation->HideEndScale() * LANDSCAPE_REST, 1e-5f);
}

}  // namespace
}  // namespace fl::test
