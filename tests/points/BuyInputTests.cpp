/*
 * These tests play taps and drags on a level and check what gets bought. Each describes its level
 * as JSON, starts the game and then acts on world positions, reading back the balance, the buy
 * events and the state of the points. They cover the price, which hits count as a buy point, when
 * input is ignored, and what a purchase sets off: buy elements, the next level and the camera.
 * Levels are added before Start, and the balance is set after it.
 */
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "points/PointsFixture.h"

namespace fl::test {
namespace {

using BuyInputTest = PointsGame;

// One starting balance and the outcome expected from a single tap.
struct AffordCase {
    float soft;
    bool bought;
    float softAfter;
};

class BuyAffordTest : public PointsGame, public ::testing::WithParamInterface<AffordCase> {};

TEST_P(BuyAffordTest, ATapPaysTheWholePriceOnlyWhenTheSoftCurrencyCoversIt) {
    AddLevel(1, {BuyPointObject("Shop", {0, 0, 0})});
    Start();
    SetSoft(GetParam().soft);
    auto* shop = Point<BuyPointView>("Shop");
    ASSERT_NE(shop, nullptr);
    // The label shows two amounts, but one tap takes only the first: a balance of 100 ends at 0.
    EXPECT_EQ(InLevel("Shop/Label")->GetComponent<TextMesh>()->Text(), "Buy\n100<sprite name=Soft>\n150<sprite name=Soft>");

    TapAt({0, 0, 0});
    EXPECT_EQ(shop->IsBought(), GetParam().bought);
    EXPECT_FLOAT_EQ(Soft(), GetParam().softAfter);
    // Refusal and purchase give opposite feedback: either NotEnough plays and the body stays, or
    // the body goes and the show and effect play.
    EXPECT_EQ(InLevel("Shop/NotEnough")->GetComponent<AnimationPlayer>()->IsPlaying(), !GetParam().bought);
    EXPECT_EQ(InLevel("Shop/Body")->ActiveSelf(), !GetParam().bought);
    EXPECT_EQ(InLevel("Shop/Show")->GetComponent<AnimationPlayer>()->IsPlaying(), GetParam().bought);
    EXPECT_EQ(InLevel("Shop/Vfx")->GetComponent<ParticleEffect>()->IsPlaying(), GetParam().bought);
    if (GetParam().bought) {
        ASSERT_EQ(buyEvents.size(), 1u);
        EXPECT_EQ(buyEvents[0], (EventArgs{static_cast<int>(PointType::BuyPoint), shop->ID(), 1}));
        EXPECT_EQ(shop->Level(), 1);
    } else {
        EXPECT_TRUE(buyEvents.empty());
    }
}

// The balances sit on either side of the price of 100: 99 is refused and left untouched, and
// exactly 100 is enough.
INSTANTIATE_TEST_SUITE_P(Balances, BuyAffordTest,
                         ::testing::Values(AffordCase{99.f, false, 99.f}, AffordCase{100.f, true, 0.f}));

TEST_F(BuyInputTest, OnlyAReleaseOverABuyPointOnTheBuyLayerBuysIt) {
    const json plainBox = {{"type", "BoxCollider"}, {"_size", {2, 2, 2}}};
    json otherLayer = BuyPointObject("OtherLayer", {4, 0, 0});
    otherLayer["layer"] = GameLayers::OBJECT_LAYER;
    // A collider on a child of the point: found only through the point's rigidbody.
    json grouped = BuyPointObject("Grouped", {0, 0, 4}, json::object(),
                                  {{{"name", "Part"}, {"layer", GameLayers::BUY_LAYER}, {"position", {0, 0, 0}},
                                    {"components", {plainBox}}}});
    // Only the first component is kept beside the new Rigidbody, so the tap has to hit the child's
    // box and reach the point from there.
    grouped["components"] = {grouped["components"][0], {{"type", "Rigidbody"}}};
    json ungrouped = BuyPointObject("Ungrouped", {-4, 0, 4}, json::object(),
                                    {{{"name", "Part"}, {"layer", GameLayers::BUY_LAYER}, {"components", {plainBox}}}});
    // The same arrangement without the Rigidbody: the box can be hit, but nothing leads from it to
    // the point.
    ungrouped["components"] = {ungrouped["components"][0]};
    AddLevel(1, {BuyPointObject("Shop", {0, 0, 0}), otherLayer, grouped, ungrouped,
                 {{"name", "Crate"}, {"layer", GameLayers::BUY_LAYER}, {"position", {-4, 0, 0}}, {"components", {plainBox}}}});
    Start();
    SetSoft(1000.f);
    int ups = 0;
    input->PointUp.Add(this, [&] { ++ups; });

    TapAt({-4, 0, 0});  // a box on the buy layer without a buy point
    TapAt({4, 0, 0});   // a buy point on another layer
    TapAt({-4, 0, 4});  // a part of a buy point that has no rigidbody
    TapAt({0, 0, -6});  // nothing at all
    DragTo({0, 0, 0}, {0, 0, -6});  // pressed on the point, released elsewhere
    // All five gestures did reach the input, so the missing purchases come from what was hit, not
    // from lost events.
    EXPECT_EQ(ups, 5);
    EXPECT_FLOAT_EQ(Soft(), 1000.f);
    EXPECT_TRUE(buyEvents.empty());

    // Where the press began does not matter; only the place of the release decides.
    DragTo({0, 0, -6}, {0, 0, 0});  // released over the point
    EXPECT_TRUE(Point("Shop")->IsBought());
    TapAt({0, 0, 4});
    EXPECT_TRUE(Point("Grouped")->IsBought());
    EXPECT_EQ(ups, 7);
    // Two purchases at 100 each: 1000 - 200 = 800.
    EXPECT_FLOAT_EQ(Soft(), 800.f);
}

TEST_F(BuyInputTest, ATapOverTheUIOrWhileTheInputIsOffBuysNothing) {
    AddLevel(1, {BuyPointObject("Shop", {0, 0, 0})});
    Start();
    GameObject& ui = scene().CreateObject("Overlay");
    ui.AddComponent<Canvas>();
    auto& rect = ui.AddComponent<RectTransform>();
    // Anchors at opposite corners stretch the overlay, so its image lies between the tap and the
    // point.
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    ui.AddComponent<Image>();
    TapAt({0, 0, 0});
    EXPECT_FALSE(Point("Shop")->IsBought());

    // With the overlay hidden, the next refusal can only come from the input being off.
    ui.SetActive(false);
    input->InputOff();
    TapAt({0, 0, 0});
    EXPECT_FALSE(Point("Shop")->IsBought());
    input->InputOn();
    TapAt({0, 0, 0});
    // The balance is never set in this test, so this purchase also shows that the earlier refusals
    // were not for lack of money.
    EXPECT_TRUE(Point("Shop")->IsBought());
}

TEST_F(BuyInputTest, TapsAreIgnoredWhereTheCurrentLevelHasNoPrice) {
    AddLevel(1, {BuyPointObject("Unpriced", {0, 0, 0}, {{"_startLevel", 5}}), BuyPointObject("Shop", {4, 0, 0})});
    Start();
    SetSoft(1000.f);
    TapAt({0, 0, 0});
    EXPECT_FALSE(Point("Unpriced")->IsBought());
    // A point without a price ignores the tap altogether and does not even show that money is
    // short.
    EXPECT_FALSE(InLevel("Unpriced/NotEnough")->GetComponent<AnimationPlayer>()->IsPlaying());
    TapAt({4, 0, 0});
    TapAt({4, 0, 0});  // the second price level
    EXPECT_EQ(Point("Shop")->Level(), 2);
    TapAt({4, 0, 0});  // past the last priced level
    // 1000 - 100 - 150 = 750: the third tap takes nothing, and it raises no event either.
    EXPECT_FLOAT_EQ(Soft(), 750.f);
    EXPECT_EQ(buyEvents.size(), 2u);
}

TEST_F(BuyInputTest, ElementsUnderTheBuyPointAreBlockedAtSessionStartThenToldOfThePurchase) {
    const json element = {{"type", "RecordingBuyElement"}};
    AddLevel(1, {BuyPointObject("Shop", {0, 0, 0}, json::object(),
                                {{{"name", "Element"}, {"components", {element}}},
                                 {{"name", "Hidden"}, {"active", false}, {"components", {element}}}})});
    Start();
    auto* recorder = InLevel("Shop/Element")->GetComponent<RecordingBuyElement>();
    auto* hidden = InLevel("Shop/Hidden")->GetComponent<RecordingBuyElement>();
    // Only the active element is collected; the one on the inactive child is left out and hears
    // nothing, neither Block nor Buy.
    EXPECT_EQ(Point<BuyPointView>("Shop")->BuyElements().size(), 1u);
    // Block has already arrived before any tap, and Buy must follow it once.
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Block"}));
    TapAt({0, 0, 0});
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Block", "Buy"}));
    EXPECT_TRUE(hidden->calls.empty());
}

TEST_F(BuyInputTest, ANextLevelPointUnderABoughtPointMovesTheGameOnAfterItsDelay) {
    AddLevel(1, {BuyPointObject("Shop", {0, 0, 0}, json::object(),
                                {{{"name", "Next"},
                                  {"components", {{{"type", "NextLevelView"}, {"_type", "NextLevelPoint"}, {"_nextLevelDelay", 1.5}}}}}})});
    AddLevel(2, {});
    Start();
    SetSoft(1000.f);
    TapAt({0, 0, 0});
    // This second purchase must not queue another move to the next level.
    TapAt({0, 0, 0});  // the point's next price level while the wait runs: still one level on
    ASSERT_EQ(Point("Shop")->Level(), 2);
    // The level number moves on with the payment; the level itself after the delay.
    EXPECT_EQ(game->Level(), 2);
    backend.RunSeconds(1.25f);
    EXPECT_EQ(levels->CurrentLevel()->Id(), 1);
    // 1.25 and 0.2 seconds make 1.45; the rest of the 1.5 second delay comes from the frames the
    // taps ran.
    backend.RunSeconds(0.2f);
    EXPECT_EQ(game->Level(), 2);
    EXPECT_EQ(levels->CurrentLevel()->Id(), 2);
    // Longer than another full delay, so a second move still waiting would show up here as level
    // 3.
    backend.RunSeconds(3.f);
    EXPECT_EQ(game->Level(), 2);
}

TEST_F(BuyInputTest, BuyingAPointWithACameraPointEasesTheCameraThereAndSavesThatPose) {
    AddLevel(1, {BuyPointObject("Shop", {0, 0, 0}, {{"_changeCameraTransform", true}, {"_cameraPoint", {{"path", "View"}}}}),
                 {{"name", "View"}, {"position", {5, 20, -15}}, {"rotation", {60, 20, 0}}}});
    Start();
    Transform& pose = camera->GetVirtualCamera()->GetTransform();
    // A copy of the starting position, while pose is a reference that follows the camera as it
    // moves.
    const Vector3 before = pose.Position();
    TapAt({0, 0, 0});
    ASSERT_TRUE(Point("Shop")->IsBought());
    // The position to be saved is the target as soon as the point is bought, before the camera has
    // moved there.
    EXPECT_TRUE((camera->SavePosition() - Vector3{5, 20, -15}).Magnitude() < 1e-3f);
    backend.RunFrame();
    EXPECT_GT((pose.Position() - before).Magnitude(), 1e-3f);  // on its way, not there at once
    EXPECT_GT((pose.Position() - Vector3{5, 20, -15}).Magnitude(), 1e-3f);
    backend.RunSeconds(1.2f);
    EXPECT_TRUE(SamePose(pose, {5, 20, -15}, {60, 20, 0}));
    auto& save = container.Resolve<SaveSystem>();
    // The snapshot is read only after SaveData, so it holds the pose at the end of the move.
    save.SaveData();
    EXPECT_TRUE((save.CurrentSnapshot().CameraData.Position - Vector3{5, 20, -15}).Magnitude() < 1e-3f);
    EXPECT_TRUE((save.CurrentSnapshot().CameraData.Rotation - Vector3{60, 20, 0}).Magnitude() < 1e-3f);
}

}  // namespace
}  // namespace fl::test
