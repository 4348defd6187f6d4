/*
 * These tests load a UI tree from a JSON document and check that it works like one built in code.
 * The first looks at component fields, then at screen layout, a click through real input and an
 * animation. The second compares a copy of the tree with the original and sends the tree through
 * dump, load and dump again. The canvas comes from the document, so the plain engine fixture is
 * used.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/io/Json.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneDocument.h"
#include "platform/ui/AnimationPlayer.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiFixture.h"

namespace fl::test {
namespace {

class UiDocumentTest : public EngineFixture {
protected:
    // Returns null when the document cannot be read, so callers assert on the result before using
    // it.
    GameObject* Load() {
        const auto path = std::filesystem::path(FL_TESTS_DIR) / "platform/ui/UiDocument.json";
        const std::optional<Json> document = ReadJsonObjectFile(path);
        if (!document) return nullptr;
        return LoadObject(*document, scene(), nullptr, {path.string(), {}});
    }
};

TEST_F(UiDocumentTest, LoadsEveryUiComponentWithItsFields) {
    GameObject* ui = Load();
    ASSERT_NE(ui, nullptr);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;

    const auto* canvas = ui->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->SortOrder(), 2);
    EXPECT_EQ(canvas->ReferenceResolution(), Vector2(1080, 1920));

    GameObject* coins = scene().Find("UI/Hud/Coins");
    ASSERT_NE(coins, nullptr);
    const auto* image = coins->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->SpriteName(), "CoinBack");
    EXPECT_EQ(image->GetColor(), Color(1, 0.8f, 0, 1));
    EXPECT_EQ(image->FillAmount(), 1.f);  // clamped on load
    const auto* label = scene().Find("UI/Hud/Coins/Count")->GetComponent<TextLabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text(), "150<sprite name=Soft>");
    EXPECT_EQ(label->FontSize(), 48.f);

    // Matching width on a screen twice the reference: 2 pixels per unit. The HUD strip is the top
    // 400 pixels; the half-scaled counter sits 80 pixels in from its left edge.
    runtime.GetScreen().SetSize(2160, 3840);
    // The y axis points up: 3840 less 200 reaches the middle of the 400-pixel strip, and less half
    // the counter's height of 100 gives 3590.
    const Rect counter = coins->GetComponent<RectTransform>()->GetScreenRect();
    EXPECT_TRUE(RectNear(counter, {80, 3840 - 200 - 50, 240, 100})) << ::testing::PrintToString(counter);

    // The loaded button clicks through the real routing.
    int clicks = 0;
    coins->GetComponent<Button>()->OnClick.Add(this, [&clicks] { ++clicks; });
    // The point lies inside the rectangle just checked, which spans 80 to 320 across and 3590 to
    // 3690 up.
    backend.Next([](Input& input) {
        input.QueuePointerDown({100, 3600});
        input.QueuePointerUp({100, 3600});
    });
    backend.RunFrame();
    EXPECT_EQ(clicks, 1);

    GameObject* ladder = scene().Find("UI/Ladder");
    auto* player = ladder->GetComponent<AnimationPlayer>();
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(player->Clips().size(), 1u);
    EXPECT_EQ(player->Clips()[0].Tracks[0].Property, AnimationProperty::LocalScale);
    EXPECT_EQ(ladder->GetComponent<ParticleEffect>()->Duration(), 1.5f);
    ladder->SetActive(true);
    ASSERT_TRUE(player->Play());
    EXPECT_TRUE(ladder->FindChild("Rungs")->ActiveSelf());
    backend.RunFrames(5);
    EXPECT_TRUE(ApproxEqual(ladder->GetTransform().LocalScale(), Vector3::One()));
}

TEST_F(UiDocumentTest, InstantiatedCopiesCarryTheSameLayoutAndDumpRoundTrips) {
    GameObject* ui = Load();
    ASSERT_NE(ui, nullptr);
    GameObject& copy = Instantiate(*ui);
    const auto* original = scene().Find("UI/Hud/Coins")->GetComponent<RectTransform>();
    // The path starts below the copy's root. A search by full path through the scene could find
    // the original, as both trees are in it.
    const auto* cloned = copy.GetTransform().Find("Hud/Coins")->GetGameObject()->GetComponent<RectTransform>();
    ASSERT_NE(cloned, nullptr);
    // Exact equality is meant: the same layout values go through the same arithmetic.
    EXPECT_EQ(cloned->GetScreenRect(), original->GetScreenRect());

    const Json dumped = DumpObject(*ui);
    // A separate scene keeps the reloaded tree apart from the two already loaded.
    Scene other;
    GameObject* reloaded = LoadObject(dumped, other, nullptr, {"dump", {}});
    ASSERT_NE(reloaded, nullptr);
    // Two dumps are compared, not a dump and the file, so a value adjusted on loading does not
    // count as a difference.
    EXPECT_EQ(DumpObject(*reloaded), dumped);
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
}

}  // namespace
}  // namespace fl::test
