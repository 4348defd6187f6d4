/*
 * Checks the currency icons that burst from a point and fly to their HUD counter, and after them
 * some small scene widgets: the composed count text, the turning clouds and the MAX label. The
 * icon tests spawn through the factory and step the manual tween clock by hand, because the game
 * clocks leave the icons where they are. The expected numbers of icons follow from the conversion
 * and maximum in the fixture's scene data. The cloud and label tests load small documents of their
 * own and drive the components directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tools/SceneExtensionMethods.h"
#include "ui/widgets/CloudAnimation.h"
#include "ui/widgets/MaxText.h"
#include "ui/widgets/ResourceItem.h"
#include "ui/widgets/WidgetsFixture.h"

namespace fl::test {
namespace {

class ResourceBubbleTest : public WidgetsFixture {
protected:
    Vector3 Counter() {
        return scene().Find("Scene/UI/SoftCounter")->GetComponent<fl::RectTransform>()->WorldPosition();
    }
    // Steps the manual clock in slices of 0.005 s, 200 to the second. The added half rounds to the
    // nearest slice: 0.205 s gives 41 + 0.5, cut to 41 steps, while a product that float rounding
    // leaves just under 41 would otherwise lose a step.
    void Manual(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 200.f + 0.5f); ++i)
            runtime.Tweens().Update(TweenClock::Manual, 0.005f);
    }
};

TEST_F(ResourceBubbleTest, IconCountFollowsConversionAndLimits) {
    // The Soft setup converts 5 units to one icon with a maximum of 10. So 25 gives 5, 1000 would
    // give 200 and is cut to 10, and 2 would give less than one and is raised to 1. A negative
    // count still flies one icon, while zero flies none.
    struct Case {
        GameParamType type;
        float count;
        size_t icons;
    } cases[] = {
        {GameParamType::Soft, 25.f, 5},     // one per 5
        {GameParamType::Soft, 1000.f, 10},  // at most Max
        {GameParamType::Soft, 2.f, 1},      // at least one
        {GameParamType::Soft, -20.f, 1},   {GameParamType::Soft, 0.f, 0},
        {GameParamType::Res1, 25.f, 0},  // only the two currencies fly
        {GameParamType::Hard, 25.f, 0},  // no HUD counter for it in this scene
    };
    for (const Case& c : cases) {
        factory->SpawnResourceBubble(c.type, c.count, {300, 300, 0});
        EXPECT_EQ(factory->ResourceBubbles().size(), c.icons) << EnumName(c.type) << " " << c.count;
        // Emptied before the next case, so that the list size counts the icons of one case alone.
        while (!factory->ResourceBubbles().empty())
            factory->RemoveResourceBubble(factory->ResourceBubbles().front().Get());
    }
}

TEST_F(ResourceBubbleTest, IconsBurstThenFlyToTheCounterOnTheManualClockAndReturn) {
    const Vector3 start{300, 400, 0};
    factory->SpawnResourceBubble(GameParamType::Soft, 10.f, start);
    ASSERT_EQ(factory->ResourceBubbles().size(), 2u);
    const Ref<ResourceBubbleUI> first = factory->ResourceBubbles()[0];
    const Ref<ResourceBubbleUI> second = factory->ResourceBubbles()[1];
    EXPECT_EQ(&first->GetTransform().Parent()->GetTransform(), sceneData->UI());

    backend.RunSeconds(1.f);  // the game clocks do not move them
    EXPECT_EQ(first->WorldPosition(), start);

    // Hold the first icon back from the factory to see where it lands.
    first->OnFinished.Remove(factory, &UIFactory::RemoveResourceBubble);
    int arrived = 0;
    // With the factory's handler taken off, this one only counts the landing, so the test has to
    // return the icon itself further down.
    first->OnFinished.Add(first.Get(), [&arrived](ResourceBubbleUI*) { ++arrived; });
    // After 0.205 s the first icon is past its 0.2 s burst, while the second has run for only
    // 0.195 s and is still in it.
    Manual(0.205f);
    EXPECT_EQ(first->CurrentPhase(), ResourceBubbleUI::Phase::Second);
    // The burst carries an icon at most 100 away from its start; the small margin is for float
    // rounding.
    EXPECT_LE(Vector3::Distance(first->WorldPosition(), start), 100.f + 1e-3f);
    EXPECT_EQ(second->CurrentPhase(), ResourceBubbleUI::Phase::First);  // 0.01 s behind

    Manual(0.4f);  // 0.6 s: delay 0, burst 0.2, wait 0.2, flight 0.2
    EXPECT_EQ(arrived, 1);
    EXPECT_LT(Vector3::Distance(first->WorldPosition(), Counter()), 1e-3f);
    factory->RemoveResourceBubble(first.Get());
    EXPECT_FALSE(first->GetGameObject()->ActiveSelf());
    EXPECT_EQ(factory->ResourceBubbles().size(), 1u);
    Manual(0.01f);  // the second, 0.01 s behind, returns by itself
    EXPECT_TRUE(factory->ResourceBubbles().empty());
    // Both icons are idle again: the first was given back by the test, the second by the factory's
    // own handler at 0.615 s, just past its landing at 0.61 s.
    EXPECT_EQ(Pool<ResourceBubbleUI>().NumInactive(), 10u);
}

TEST_F(ResourceBubbleTest, AZeroStartMeansThePointerAndAZeroConversionCountsOnePerUnit) {
    // The press is queued for the next frame, so that frame has to run before the spawn for the
    // zero start to find the pointer at 640, 800.
    backend.Next([](Input& input) { input.QueuePointerDown({640, 800}); });
    backend.RunFrame();
    factory->SpawnResourceBubble(GameParamType::Soft, 5.f, Vector3::Zero());
    ASSERT_EQ(factory->ResourceBubbles().size(), 1u);
    EXPECT_EQ(factory->ResourceBubbles()[0]->WorldPosition(), Vector3(640, 800, 0));

    // The Hard setup has no conversion: with a counter it flies one icon per unit, up to its Max.
    LoadDocument(scene(), R"({"name": "HardCounter", "components": [
        {"type": "RectTransform", "_anchoredPosition": [100, 100]}, {"type": "BaseGamePlayElement", "_type": "Hard"}]})",
                 sceneData->UI());
    // The counter was added after the fixture had gathered the gameplay elements, so they are
    // gathered again. Without a known Hard counter the request would fly no icon, as in the case
    // table above.
    container.Resolve<WindowsSystem>().InitGamePlayElements();
    factory->SpawnResourceBubble(GameParamType::Hard, 2.f, {1, 1, 0});
    // The list covers both requests: the one Soft icon is still out, and two Hard units add two
    // more.
    EXPECT_EQ(factory->ResourceBubbles().size(), 3u);
}

// A whole count is written without decimals and a fraction keeps them: 25.0 becomes 25, 1.5 stays
// 1.5.
TEST(ResourceItemTest, ShowsTheCountWithTheCurrencyIcon) {
    EXPECT_EQ(ResourceItem::Compose(25.f, GameParamType::Soft), "25<sprite name=Soft>");
    EXPECT_EQ(ResourceItem::Compose(1.5f, GameParamType::Hard), "1.5<sprite name=Hard>");
}

using SceneWidgetsTest = WidgetsFixture;

TEST_F(SceneWidgetsTest, CloudsTurnAtRandomWholeDegreesAndPlayTheirClips) {
    GameObject& root = LoadDocument(scene(), R"({"name": "Clouds",
      "components": [{"type": "CloudAnimation", "_clouds": [{"path": "A"}, {"path": "B"}],
                      "_animation": {"path": "", "component": "AnimationPlayer"}},
                     {"type": "AnimationPlayer", "_clips": [{"Name": "CloudsClose", "Length": 1}, {"Name": "CloudsOpen", "Length": 1}]}],
      "children": [{"name": "A"}, {"name": "B"}]})");
    auto* clouds = root.GetComponent<CloudAnimation>();
    auto* player = root.GetComponent<AnimationPlayer>();
    bool turned = false;
    // The angles are random and may be zero, so one round proves little; over twenty rounds with
    // two clouds at least one of them should have turned.
    for (int i = 0; i < 20; ++i) {
        clouds->TestShow();
        for (const char* name : {"A", "B"}) {
            const Vector3 angles = root.GetTransform().Find(name)->LocalEulerAngles();
            // The angle is read back from the transform's rotation and may be slightly off a whole
            // degree, hence the tolerance.
            EXPECT_NEAR(angles.z, std::round(angles.z), 1e-2f);
            EXPECT_LT(angles.z, 360.f);
            turned |= angles.z > 0.5f;
        }
    }
    EXPECT_TRUE(turned);
    EXPECT_TRUE(player->IsPlaying("CloudsClose"));
    clouds->TestHide();
    EXPECT_TRUE(player->IsPlaying("CloudsOpen"));
}

TEST_F(SceneWidgetsTest, MaxTextStartsHiddenAndFollowsItsItem) {
    GameObject& root = LoadDocument(scene(), R"({"name": "MaxText",
      "components": [{"type": "MaxText", "_text": {"path": "", "component": "TextLabel"}}, {"type": "TextLabel"}]})");
    container.InjectTree(root);
    auto* maxText = root.GetComponent<MaxText>();
    EXPECT_FALSE(root.ActiveSelf());

    GameObject& item = scene().CreateObject("Item");
    item.GetTransform().SetPosition({1, 2, 3});
    maxText->Show(item.GetTransform(), "MAX");
    EXPECT_EQ(root.GetComponent<TextLabel>()->Text(), "MAX");
    item.GetTransform().SetPosition({4, 0, 0});
    maxText->Tick(0.1f);
    // The item has moved since Show, so this checks that the tick reads its current place: the
    // label stands 0.3 above (4, 0, 0).
    EXPECT_NEAR(Vector3::Distance(root.GetTransform().Position(), {4, 0.3f, 0}), 0.f, 1e-5f);

    // The item goes away: the label hides rather than hovering over nothing.
    SceneExtensionMethods::Destroy(&item);
    maxText->Tick(0.1f);
    EXPECT_FALSE(root.ActiveSelf());
    EXPECT_FALSE(maxText->IsShown());
}

}  // namespace
}  // namespace fl::test
