/*
 * Checks the pointers that guide a player: the screen arrow that runs along a path or sits on an
 * interface element, the arrow that stands over a scene target, and the factory that lends arrows
 * from a pool. Objects are loaded from JSON documents into the fixture's scene. The moving arrow
 * is driven by backend frames of 0.1 s, and its position is compared with one worked out from
 * speed and time. The target arrow is ticked by hand, and the pool is checked through its counters
 * and the factory's event.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/container/ComponentPool.h"
#include "platform/container/Container.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneDocument.h"
#include "support/EngineFixture.h"
#include "tutorial/CustomTutorialArrowAnchor.h"
#include "tutorial/CustomTutorialTarget.h"
#include "tutorial/TargetArrow.h"
#include "tutorial/TargetArrowVariant.h"
#include "tutorial/TutorialArrow.h"
#include "tutorial/TutorialFactory.h"

namespace fl::test {
namespace {

using Json = nlohmann::json;

// Adds the loading helpers to the engine fixture. Load demands an empty log, so a test that has
// already logged something cannot load another object without failing.
class TutorialPointersTest : public EngineFixture {
protected:
    GameObject& Load(const Json& document) {
        GameObject* object = LoadObject(document, scene(), nullptr, {"test", {}});
        EXPECT_NE(object, nullptr);
        // The streamed text is evaluated only when the expectation fails, so front() is not called
        // on an empty log.
        EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
        return *object;
    }
    // A screen-space root with the pointer under it, placed by its centre.
    TutorialArrow& Pointer() {
        // The _rect reference is resolved by path and component name, so the path must match the
        // child's name, Arrow. Its anchors are both at 0,0, so the arrow is placed from one corner
        // and not stretched with its parent.
        GameObject& root = Load({{"name", "UI"},
                                 {"components", {{{"type", "RectTransform"}}}},
                                 {"children",
                                  {{{"name", "Arrow"},
                                    {"components",
                                     {{{"type", "RectTransform"},
                                       {"_anchorMin", {0, 0}},
                                       {"_anchorMax", {0, 0}},
                                       {"_sizeDelta", {100, 100}}},
                                      {{"type", "TutorialArrow"},
                                       {"_rect", {{"path", "Arrow"}, {"component", "RectTransform"}}}}}}}}}});
        // Init has to run before the arrow is used; it also hides it, so a test starts with an
        // inactive pointer.
        auto* arrow = root.GetComponentInChildren<TutorialArrow>(true);
        arrow->Init();
        return *arrow;
    }
    // The root is in screen space, so the world position of the rect can be compared directly with
    // screen points.
    static Vector3 Screen(const TutorialArrow& arrow) {
        return arrow.GetGameObject()->GetComponent<RectTransform>()->WorldPosition();
    }
};

TEST_F(TutorialPointersTest, ThePointerRunsThePathAtAHundredUnitsASecondAndStartsOver) {
    TutorialArrow& arrow = Pointer();
    EXPECT_FALSE(arrow.GetGameObject()->ActiveSelf());  // Init hides it
    // The legs are 300 and 400 units long, so at 100 units a second they take 3 s and 4 s and the
    // lap takes 7 s.
    arrow.MoveBySequence({{0, 0, 10}, {300, 0, 10}, {300, 400, 10}});
    EXPECT_TRUE(arrow.GetGameObject()->ActiveSelf());
    EXPECT_NEAR(Screen(arrow).x, 0.f, 1e-3f);

    backend.RunSeconds(1.5f);
    EXPECT_NEAR(Screen(arrow).x, 150.f, 1.f);  // linear: half way to the second point
    backend.RunSeconds(1.5f);
    EXPECT_NEAR(Screen(arrow).x, 300.f, 1e-2f);  // 3 s to the second point
    EXPECT_NEAR(Screen(arrow).y, 0.f, 1e-2f);
    backend.RunSeconds(2.f);
    // Five seconds in: 3 s for the first leg and 2 s along the second, which is 200 of its 400
    // units.
    EXPECT_NEAR(Screen(arrow).y, 200.f, 1.f);
    backend.RunSeconds(2.f);
    EXPECT_NEAR(Screen(arrow).y, 400.f, 1e-2f);  // 4 s more to the third
    // Back on the first point, 3 s again to the second.
    backend.RunSeconds(1.5f);
    // After 8.5 s, 1.5 s into the second lap. The arrow jumps back to the first point; it does not
    // travel back to it.
    EXPECT_NEAR(Screen(arrow).x, 150.f, 1.f);
    EXPECT_NEAR(Screen(arrow).y, 0.f, 1e-2f);
    // The id is the index of the point being approached, here the second one.
    EXPECT_EQ(arrow.PositionId(), 1);

    arrow.StopSequence();
    EXPECT_FALSE(arrow.GetGameObject()->ActiveSelf());
    const Vector3 stopped = Screen(arrow);
    backend.RunSeconds(1.f);
    EXPECT_NEAR(Screen(arrow).x, stopped.x, 1e-3f);  // the move is killed, its end never runs
}

TEST_F(TutorialPointersTest, AWorldPathStaysOnItsPointsWhenTheScreenIsResizedOrTheCameraMoves) {
    TutorialArrow& arrow = Pointer();
    GameObject& eye = Load({{"name", "Eye"}, {"position", {0, 0, -10}}, {"components", {{{"type", "Camera"}}}}});
    const Camera& camera = *eye.GetComponent<Camera>();
    const std::vector<Vector3> world = {{-2, 0, 0}, {2, 0, 0}};
    // The size is set before the path is given, because the lap time follows from the distance on
    // the screen at that moment.
    runtime.GetScreen().SetSize(1080, 1920);
    arrow.MoveBySequence(world, camera);
    ASSERT_TRUE(arrow.Running());
    // The lap time in seconds, taken once. It stays valid after the resize because the arrow keeps
    // the duration and not the speed in pixels.
    const float lap = Vector3::Distance(arrow.Positions()[0], arrow.Positions()[1]) / TutorialArrow::SPEED;
    // Where the pointer should be `share` of the way along the path as the camera sees it now.
    const auto along = [&](float share) {
        return camera.WorldToScreenPoint(world[0]) +
               (camera.WorldToScreenPoint(world[1]) - camera.WorldToScreenPoint(world[0])) * share;
    };

    // A quarter of the lap, in whole frames.
    const int quarter = static_cast<int>(lap * 0.25f / DELTA);
    const float share = static_cast<float>(quarter) * DELTA / lap;
    backend.RunFrames(quarter);
    EXPECT_NEAR(Screen(arrow).x, along(share).x, 1.f);
    runtime.GetScreen().SetSize(1920, 1080);
    backend.RunFrames(quarter);
    EXPECT_NEAR(Screen(arrow).x, along(2 * share).x, 1.f);  // the lap keeps its time
    EXPECT_NEAR(Screen(arrow).y, along(2 * share).y, 1.f);
    // Moving the camera shifts both projected ends, so y is tested here as well as x.
    eye.GetTransform().SetPosition({1, 1, -10});
    backend.RunFrames(quarter);
    EXPECT_NEAR(Screen(arrow).x, along(3 * share).x, 1.f);
    EXPECT_NEAR(Screen(arrow).y, along(3 * share).y, 1.f);

    // A screen path given afterwards no longer follows the camera.
    arrow.MoveBySequence({{0, 0, 10}, {300, 0, 10}});
    eye.GetTransform().SetPosition({5, 5, -10});
    backend.RunSeconds(1.5f);
    // 1.5 s at 100 units a second, as on a plain screen path; the moved camera has no effect.
    EXPECT_NEAR(Screen(arrow).x, 150.f, 1.f);
    EXPECT_NEAR(Screen(arrow).y, 0.f, 1e-2f);
}

TEST_F(TutorialPointersTest, PathsTooShortToMoveStandStillOrStayHidden) {
    TutorialArrow& arrow = Pointer();
    // A single point, and two equal points whose distance is zero. Neither gives a duration to
    // move over, so the arrow is shown on the first point and does not count as running.
    const std::vector<std::vector<Vector3>> stills = {{{120, 80, 5}}, {{50, 60, 5}, {50, 60, 5}}};
    for (const auto& path : stills) {
        arrow.MoveBySequence(path);
        backend.RunSeconds(1.f);
        EXPECT_TRUE(arrow.GetGameObject()->ActiveSelf());
        EXPECT_FALSE(arrow.Running());
        EXPECT_NEAR(Screen(arrow).x, path.front().x, 1e-3f);
    }
    // The arrow is still visible from the loop above, so it is this call that hides it.
    arrow.MoveBySequence({});
    EXPECT_FALSE(arrow.GetGameObject()->ActiveSelf());
}

TEST_F(TutorialPointersTest, ShownOnAnElementThePointerTakesItsAnchorOrItsScaleAndRotation) {
    TutorialArrow& arrow = Pointer();
    GameObject& plain = Load({{"name", "Plain"},
                              {"scale", {2, 2, 2}},
                              {"rotation", {0, 0, 30}},
                              {"components", {{{"type", "RectTransform"}}}}});
    GameObject& anchored =
        Load({{"name", "Anchored"},
              {"components",
               {{{"type", "RectTransform"}},
                {{"type", "CustomTutorialArrowAnchor"}, {"Anchor", {40, -20}}, {"Scale", {3, 3, 3}}}}}});
    auto* rect = arrow.GetGameObject()->GetComponent<RectTransform>();

    arrow.Show(*plain.GetComponent<RectTransform>());
    // Showing the arrow on an element makes it a child of that element, so anchored positions are
    // relative to the element.
    EXPECT_EQ(arrow.GetTransform().Parent(), &plain.GetTransform());
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(0, 0));
    // Without an anchor component the element's own scale of 2 and its turn of 30 degrees are
    // copied to the arrow.
    EXPECT_NEAR(arrow.GetTransform().LocalScale().x, 2.f, 1e-5f);
    EXPECT_NEAR(arrow.GetTransform().EulerAngles().z, 30.f, 1e-3f);
    EXPECT_TRUE(arrow.GetGameObject()->ActiveSelf());

    arrow.Show(*anchored.GetComponent<RectTransform>());
    // The anchor component decides here: its offset of 40,-20 and its scale of 3 replace what the
    // previous element left on the arrow.
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(40, -20));
    EXPECT_NEAR(arrow.GetTransform().LocalScale().x, 3.f, 1e-5f);
}

TEST_F(TutorialPointersTest, ATargetArrowWithoutOffsetStandsAtTheTargetsMarkAndFollowsIt) {
    // The mark sits on a child without a position of its own, so it shares the boat's place and
    // adds its offset of 0,2,0.
    GameObject& target = Load(
        {{"name", "Boat"},
         {"position", {1, 0, 2}},
         {"children",
          {{{"name", "Mark"},
            {"components",
             {{{"type", "CustomTutorialTarget"}, {"_target", "TargetArrow"}, {"_offset", {0, 2, 0}}}}}}}}});
    GameObject& arrowObject =
        Load({{"name", "Arrow"}, {"active", false}, {"components", {{{"type", "TargetArrow"}}}}});
    auto& arrow = *arrowObject.GetComponent<TargetArrow>();

    // A zero offset means that none was given, so the mark is used: 1,0,2 plus 0,2,0 is 1,2,2.
    arrow.Show(target.GetTransform(), Vector3::Zero());
    EXPECT_TRUE(arrowObject.ActiveSelf());
    EXPECT_EQ(arrow.State(), ArrowState::Show);
    EXPECT_EQ(arrow.GetTransform().Position(), Vector3(1, 2, 2));
    target.GetTransform().SetPosition({5, 0, 0});
    // The arrow catches up with its target in Tick, so moving the target alone is not enough.
    arrow.Tick(0.1f);
    EXPECT_EQ(arrow.GetTransform().Position(), Vector3(5, 2, 0));
    arrow.Show(target.GetTransform(), {0, 0.5f, 0});  // an offset given wins
    EXPECT_EQ(arrow.GetTransform().Position(), Vector3(5, 0.5f, 0));

    arrow.Hide();
    EXPECT_FALSE(arrowObject.ActiveSelf());
    EXPECT_EQ(arrow.State(), ArrowState::Hide);
    EXPECT_EQ(arrow.Target(), nullptr);
    target.GetTransform().SetPosition({9, 0, 0});
    // Hide has dropped the target, so a tick leaves the arrow at its last place although the boat
    // has moved to 9,0,0.
    arrow.Tick(0.1f);
    EXPECT_EQ(arrow.GetTransform().Position(), Vector3(5, 0.5f, 0));
}

TEST_F(TutorialPointersTest, TheFactoryHandsArrowsOutOfItsPoolAndTakesThemAllBack) {
    GameObject& templateObject =
        Load({{"name", "TargetArrowVariant"}, {"components", {{{"type", "TargetArrowVariant"}}}}});
    const auto* arrowTemplate = templateObject.GetComponent<TargetArrowVariant>();
    Container container(&scene());
    ComponentPool<TargetArrowVariant> pool(
        container, [arrowTemplate] { return arrowTemplate; }, TutorialFactory::POOL_SIZE,
        TutorialFactory::POOL_GROUP);
    // Fills the pool before the factory uses it, so that spawning takes ready arrows; the check on
    // NumCreated below depends on this.
    pool.Prefill();
    TutorialFactory factory(pool);
    std::vector<TargetArrowVariant*> removed;
    // Records arrows in the order they are handed back, which shows both a repeated event and a
    // missing one.
    factory.ArrowRemoved.Add(this, [&removed](TargetArrowVariant* arrow) { removed.push_back(arrow); });

    factory.Clear();  // nothing out: nothing happens
    EXPECT_TRUE(removed.empty());
    TargetArrowVariant* first = factory.SpawnArrow();
    TargetArrowVariant* second = factory.SpawnArrow();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(first->GetGameObject()->ActiveSelf());
    EXPECT_EQ(factory.Arrows(), (std::vector<TargetArrowVariant*>{first, second}));
    EXPECT_EQ(pool.NumCreated(), TutorialFactory::POOL_SIZE);  // pre-filled, nothing new made

    factory.RemoveArrow(first);
    factory.RemoveArrow(first);  // already back: nothing more
    factory.Clear();
    // The second RemoveArrow raised no event, and Clear returned just the arrow that was still
    // out.
    EXPECT_EQ(removed, (std::vector<TargetArrowVariant*>{first, second}));
    EXPECT_TRUE(factory.Arrows().empty());
    EXPECT_FALSE(second->GetGameObject()->ActiveSelf());
    // The inactive count is back at the full pool size, so neither arrow was lost or returned
    // twice.
    EXPECT_EQ(pool.NumInactive(), TutorialFactory::POOL_SIZE);
}

}  // namespace
}  // namespace fl::test
