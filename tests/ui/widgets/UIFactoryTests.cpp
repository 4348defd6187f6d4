/*
 * Checks the factory as the place that hands widgets out and takes them back, along with how some
 * of those widgets behave while in use. A spawn takes an item from its pool, activates it and
 * lists it with the factory; a removal undoes this, so the tests compare the factory's list, the
 * pool's counts and the object's active flag. Badges work differently: the factory finds them
 * under the UI in Init and registers them with the container. The fixture has already called Init
 * once before a test begins.
 */
#include <gtest/gtest.h>

#include "params/GameProgress.h"
#include "platform/render/VirtualCamera.h"
#include "ui/widgets/BadgeNotification.h"
#include "ui/widgets/WidgetsFixture.h"

namespace fl::test {
namespace {

using UIFactoryTest = WidgetsFixture;

TEST_F(UIFactoryTest, WidgetsComeFromAndReturnToTheirPoolsWithoutGrowth) {
    GameProgress progress;
    progress.Init(nullptr, GameParamType::Timer, 10.f, false, true);
    // One widget of each kind is out at a time. If a round failed to return even one item, a pool
    // of 5 to 20 would run dry long before the thousandth round and have to make more, which the
    // counts of created items below would show.
    for (int cycle = 0; cycle < 1000; ++cycle) {
        factory->SpawnMessage("hello");
        TargetUIElement* target = factory->SpawnTargetUI();
        Bubble* bubble = factory->SpawnBubble();
        ProgressBarView* bar = factory->SpawnProgressBar({1, 2, 3}, 0, &progress, true);
        BubbleView* view = factory->SpawnBubbleView({0, 1, 0});
        factory->SpawnResourceBubble(GameParamType::Soft, 5.f, {500, 500, 0});
        ASSERT_TRUE(target && bubble && bar && view);
        ASSERT_EQ(factory->ResourceBubbles().size(), 1u);

        // No frame has run since the spawns, so the message and the flying icon are taken back in
        // the middle of their work and not by finishing.
        factory->RemoveMessage(factory->Messages().front().Get());
        factory->RemoveTargetUI(target);
        factory->RemoveBubble(bubble);
        factory->RemoveProgressBar(bar);
        factory->RemoveOrderUI(view);
        factory->RemoveResourceBubble(factory->ResourceBubbles().front().Get());
    }
    EXPECT_EQ(Pool<MessageUI>().NumCreated(), 10u);
    EXPECT_EQ(Pool<MessageUI>().NumInactive(), 10u);
    EXPECT_EQ(Pool<Bubble>().NumCreated(), 20u);
    EXPECT_EQ(Pool<ProgressBarView>().NumCreated(), 20u);
    EXPECT_EQ(Pool<BubbleView>().NumCreated(), 10u);
    EXPECT_EQ(Pool<ResourceBubbleUI>().NumCreated(), 10u);
    // The container knows this pool by its interface, so the cast to the type bound in the fixture
    // is needed to read its counts.
    auto& targets = static_cast<TargetUIPool<TargetUIElement>&>(container.Resolve<ITargetUIPool>()).Items();
    EXPECT_EQ(targets.NumCreated(), 5u);
    EXPECT_EQ(targets.NumInactive(), 5u);
    EXPECT_TRUE(factory->Messages().empty() && factory->GetTargetUIElements().empty() &&
                factory->Bubbles().empty() && factory->ProgressBars().empty() &&
                factory->BubbleViews().empty());
    // Pools put their idle items under the named group objects.
    for (const char* group :
         {"Messages", "ResourceBubbles", "Bubbles", "ProgressBars", "BubbleViews", "TargetUIElement"}) {
        EXPECT_NE(scene().Find(group), nullptr) << group;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(UIFactoryTest, TargetElementsAreResetOnHandOutAndListedWhileInUse) {
    TargetUIElement* first = factory->SpawnTargetUI();
    TargetUIElement* second = factory->SpawnTargetUI();
    // The list keeps the order of hand-out, and removing one element leaves the others in place.
    EXPECT_EQ(factory->GetTargetUIElements(), (std::vector<TargetUIElement*>{first, second}));
    EXPECT_FALSE(first->TrainTaskUis().front()->GetGameObject()->ActiveSelf());  // reset on hand-out
    EXPECT_TRUE(first->GetGameObject()->ActiveSelf());
    factory->RemoveTargetUI(first);
    factory->RemoveTargetUI(first);  // not listed any more: nothing happens
    EXPECT_EQ(factory->GetTargetUIElements(), std::vector<TargetUIElement*>{second});
    EXPECT_FALSE(first->GetGameObject()->ActiveSelf());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(UIFactoryTest, BadgesUnderTheUiAreHiddenAndRegisteredOnce) {
    Transform* ui = sceneData->UI();
    auto& a = ui->GetGameObject()->CreateChild("BadgeA").AddComponent<BadgeNotification>();
    auto& b = ui->GetGameObject()->CreateChild("BadgeB").AddComponent<BadgeNotification>();
    // Inactive by the time the factory looks for badges, so it is passed over and the counts below
    // are 2, not 3.
    GameObject& hidden = ui->GetGameObject()->CreateChild("Hidden");
    hidden.AddComponent<BadgeNotification>();
    hidden.SetActive(false);

    // The fixture's own call came before these badges existed, so this is the first one to find
    // them.
    factory->Init();
    EXPECT_EQ(factory->Badges().size(), 2u);
    EXPECT_FALSE(a.GetGameObject()->ActiveSelf());
    EXPECT_FALSE(b.GetGameObject()->ActiveSelf());
    EXPECT_EQ(a.GetCount(), 0);
    EXPECT_EQ(container.ResolveAll<BadgeNotification>(), (std::vector<BadgeNotification*>{&a, &b}));

    // Init passes over inactive badges, and the first call has hidden this one. It is shown again
    // so that the second call does find it and could register it twice.
    a.GetGameObject()->SetActive(true);
    factory->Init();  // start-up runs it twice
    EXPECT_EQ(container.ResolveAll<BadgeNotification>().size(), 2u);

    a.GetGameObject()->SetActive(true);
    // The cast makes a type that does not match this badge, so the update leaves it shown. The
    // None update does reach it, and with a count of 0 the badge is hidden.
    factory->UpdateBadges(static_cast<BadgeNotificationType>(7));
    EXPECT_TRUE(a.GetGameObject()->ActiveSelf());
    factory->UpdateBadges(BadgeNotificationType::None);
    EXPECT_FALSE(a.GetGameObject()->ActiveSelf());
}

TEST_F(UIFactoryTest, BubbleShowsAnIconOrTextSizedToIt) {
    Bubble* bubble = factory->SpawnBubble();
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->GetGameObject()->ActiveSelf());
    EXPECT_EQ(bubble->GetTransform().Parent(), sceneData->WorldSpaceCanvas());
    auto* container = bubble->GetTransform().Find("TextContainer");
    auto* bg = container->Find("Bg")->GetComponent<fl::RectTransform>();
    auto* icon = container->Find("Icon")->GetComponent<Image>();
    auto* iconAnimation = container->Find("Icon")->GetComponent<AnimationPlayer>();
    auto* text = container->Find("Text")->GetComponent<TextLabel>();

    resources.SetSprites({Sprite{"Soft", nullptr, {}, {0.5f, 0.5f}, 100.f}});
    // Some text is set first, so that the empty text further down shows that an icon replaces it.
    bubble->ShowText("x");
    // With true the icon is tinted and its animation is off; with false, as below, it is white and
    // animated.
    bubble->Show("Soft", true);
    EXPECT_EQ(icon->SpriteName(), "Soft");
    EXPECT_NE(icon->GetColor(), Color::White());
    EXPECT_FALSE(iconAnimation->Enabled());
    EXPECT_TRUE(icon->GetGameObject()->ActiveSelf());
    EXPECT_EQ(text->Text(), "");
    // The bubble pops in: its container starts at half scale and has reached full scale 0.3 s
    // later.
    EXPECT_FLOAT_EQ(container->LocalScale().x, 0.5f);
    EXPECT_EQ(bg->Size(), Vector2(12.f, 12.f));
    backend.RunSeconds(0.3f);
    EXPECT_FLOAT_EQ(container->LocalScale().x, 1.f);
    bubble->Show("Soft", false);
    EXPECT_EQ(icon->GetColor(), Color::White());
    EXPECT_TRUE(iconAnimation->Enabled());

    bubble->ShowText("Hi");
    EXPECT_FALSE(icon->GetGameObject()->ActiveSelf());
    // The two texts are chosen to fall on either side of the width limit of 75. If a change of
    // font moved one across it, the test would stop here and not fail on the sizes below.
    ASSERT_LT(text->PreferredWidth(), 75.f);
    EXPECT_TRUE(bubble->FitsTextWidth());
    // A text that fits sets the width itself: the background is the text's width plus 10.
    EXPECT_NEAR(bg->Size().x, text->PreferredWidth() + 10.f, 1e-3f);
    EXPECT_NEAR(bg->Size().y, 12.6f, 1e-4f);

    const std::string longText = "A much longer line that cannot fit inside the bubble at all";
    bubble->ShowText(longText);
    ASSERT_GE(text->PreferredWidth(), 75.f);
    EXPECT_FALSE(bubble->FitsTextWidth());
    // A longer text is held to 75 and wrapped, so the background is 75 + 10 = 85 wide, and its
    // height is that of the wrapped text plus 6.
    EXPECT_NEAR(bg->Size().x, 85.f, 1e-3f);
    EXPECT_NEAR(bg->Size().y, text->PreferredSize(75.f).y + 6.f, 1e-3f);
    EXPECT_GT(text->PreferredSize(75.f).y, text->PreferredSize().y);  // it wraps onto more lines

    factory->RemoveBubble(bubble);
    EXPECT_FALSE(bubble->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(factory->Bubbles().empty());
}

TEST_F(UIFactoryTest, BubbleViewListsRequirementsInFreeItemsAndCountsThemDown) {
    GameObject& cameraObject = scene().CreateObject("Camera");
    cameraObject.AddComponent<VirtualCamera>();
    // The view is turned the way the camera looks, and this is checked right after the spawn with
    // no frame run, so the camera has to be turned first.
    cameraObject.GetTransform().SetEulerAngles({30.f, 45.f, 0.f});

    BubbleView* view = factory->SpawnBubbleView({1, 2, 3});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetTransform().Position(), Vector3(1, 2, 3));
    EXPECT_NEAR(Vector3::Distance(view->GetTransform().Forward(), cameraObject.GetTransform().Forward()), 0.f,
                1e-4f);
    ASSERT_EQ(view->Items().size(), 3u);

    view->SetRequireList({{GameParamType::Soft, 2},
                          {GameParamType::Hard, 1},
                          {GameParamType::Res1, 4},
                          {GameParamType::Res2, 9}});
    const auto& items = view->Items();
    EXPECT_EQ(items[0]->Type(), GameParamType::Soft);
    EXPECT_EQ(items[2]->Type(), GameParamType::Res1);  // the fourth requirement finds no free item
    EXPECT_EQ(items[0]->GetComponentInChildren<TextLabel>()->Text(), "2");
    EXPECT_TRUE(items[1]->GetGameObject()->ActiveSelf());

    // Each call takes one unit off the item of that kind. Soft goes from 2 to 1 and stays, while
    // Hard goes from 1 to 0, which frees its item and hides it.
    view->RemoveItem(GameParamType::Soft);
    EXPECT_EQ(items[0]->Count(), 1);
    EXPECT_EQ(items[0]->GetComponentInChildren<TextLabel>()->Text(), "1");
    view->RemoveItem(GameParamType::Hard);
    EXPECT_TRUE(items[1]->IsFree());
    EXPECT_FALSE(items[1]->GetGameObject()->ActiveSelf());
    view->RemoveItem(GameParamType::Level);  // nothing of that kind: nothing changes
    EXPECT_EQ(items[0]->Count(), 1);

    // A new list replaces the old one and does not add to it: Hard takes the first item, which
    // still held a Soft requirement, and the other two end up free.
    view->SetRequireList({{GameParamType::Hard, 3}});
    EXPECT_EQ(items[0]->Type(), GameParamType::Hard);
    EXPECT_TRUE(items[1]->IsFree() && items[2]->IsFree());
    factory->RemoveOrderUI(view);
    EXPECT_TRUE(factory->BubbleViews().empty());
}

TEST_F(UIFactoryTest, ProgressBarFollowsItsProgressAndReturnsWhenTheProgressGoes) {
    GameProgress progress;
    progress.Init(nullptr, GameParamType::Timer, 4.f, false, true);
    ProgressBarView* bar = factory->SpawnProgressBar({2, 0, 0}, 0, &progress, true);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetTransform().Parent(), sceneData->WorldSpaceCanvas());
    EXPECT_NEAR(Vector3::Distance(bar->GetTransform().Position(), {2, 0, 0}), 0.f, 1e-5f);
    auto* fill = bar->GetTransform().Find("Bar/Fill")->GetComponent<Image>();
    EXPECT_EQ(fill->GetColor(), Color::FromHex("#3DAA8A").value());
    EXPECT_FLOAT_EQ(bar->Fill(), 1.f);
    EXPECT_FALSE(bar->IsShown());  // nothing done yet: a full bar stays hidden

    // The bar shows what is left, so 1 done out of 4 gives 1 - 1/4 = 0.75.
    progress.Change(1.f, false);
    EXPECT_FLOAT_EQ(bar->Fill(), 0.75f);
    EXPECT_TRUE(bar->IsShown());

    // The second argument selects the fill colour, hence the difference from the first bar. This
    // bar is drawn at 0.75 when spawned and keeps that value when the progress reaches 2 of 4,
    // where an updating bar would show 0.5.
    ProgressBarView* still = factory->SpawnProgressBar({0, 0, 0}, 1, &progress, false);
    EXPECT_NE(still->GetTransform().Find("Bar/Fill")->GetComponent<Image>()->GetColor(), fill->GetColor());
    progress.Change(1.f, false);
    EXPECT_FLOAT_EQ(still->Fill(), 0.75f);  // not updatable: drawn once

    // The end of the progress returns both bars, including the one that does not follow its
    // changes, so all 20 are idle again.
    progress.Despawned();
    EXPECT_TRUE(factory->ProgressBars().empty());
    EXPECT_EQ(Pool<ProgressBarView>().NumInactive(), 20u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(UIFactoryTest, ARemovedProgressBarIsNotReturnedAgainWhenItsProgressGoes) {
    GameProgress progress;
    progress.Init(nullptr, GameParamType::Timer, 4.f, false, true);
    ProgressBarView* bar = factory->SpawnProgressBar({}, 0, &progress, true);
    factory->RemoveProgressBar(bar);
    progress.Change(2.f, false);
    progress.Despawned();
    // The removed bar no longer follows the progress: if it did, 2 done out of 4 would show as 0.5
    // here.
    EXPECT_FLOAT_EQ(bar->Fill(), 1.f);
    // The bar went back once, on removal; the end of the progress neither returns it again nor
    // logs an error.
    EXPECT_EQ(Pool<ProgressBarView>().NumInactive(), 20u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace fl::test
