/*
 * Steps tweens through time by hand and checks the values they write, the callbacks they run and
 * what their handles report. A tween is made by a TweenManager call, shaped by chained setters on
 * the returned TweenHandle, and moves when Update is called with its clock and a delta in seconds,
 * so no test waits on real time. The fixture gives each test a fresh scene object and a float that
 * tweens read and write through lambdas. Handles are queried again after kills, completions, a
 * destroyed target and the end of the manager itself.
 */
#include "platform/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/math/MathPrinters.h"
#include "platform/scene/Destroy.h"
#include "platform/scene/Scene.h"

namespace fl {
namespace {

class TweenManagerTest : public ::testing::Test {
protected:
    // Both lambdas capture the fixture, so several tweens made here share the one field. The
    // getter supplies the start value, which is why tests set the field before the tween's first
    // step rather than pass a start.
    TweenHandle FloatTween(float to, float duration) {
        return tweens.Float([this] { return value; }, [this](float v) { value = v; }, to, duration);
    }

    // Declaration order matters: the object reference is taken from the scene and the transform
    // from the object, so the scene must be built first. Members go in reverse order, so the
    // manager is destroyed while the scene its tweens point into still exists.
    Scene scene;
    TweenManager tweens;
    GameObject& object = scene.CreateObject("mover");
    Transform& transform = object.GetTransform();
    float value = 0.0f;
};

TEST_F(TweenManagerTest, TransformTweensLandExactlyOnTheirEndValues) {
    transform.SetPosition({1.0f, 2.0f, 3.0f});
    tweens.Move(transform, {0.1f, 0.7f, -3.3f}, 1.0f);
    tweens.Scale(transform, 2.5f, 0.5f);
    tweens.LocalRotate(transform, Vector3{0.0f, 90.0f, 0.0f}, 0.7f);
    // Nine steps of 0.13 s make 1.17 s, past all three durations. None of 0.5, 0.7 and 1.0 is a
    // multiple of 0.13, so each tween ends on a step that overshoots and has to be clamped to its
    // end.
    for (int i = 0; i < 9; ++i)
        tweens.Update(TweenClock::Scaled, 0.13f);

    // Exact equality is intended. Computing start + (end - start) * 1 in floats can miss a value
    // such as 0.1 in the last bit, so the end value itself has to arrive.
    EXPECT_EQ(transform.Position(), (Vector3{0.1f, 0.7f, -3.3f}));
    EXPECT_EQ(transform.LocalScale(), (Vector3{2.5f, 2.5f, 2.5f}));
    EXPECT_TRUE(ApproxEqual(transform.LocalRotation(), Quaternion::Euler(0.0f, 90.0f, 0.0f)));
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenManagerTest, StartValueIsReadWhenTheTweenStartsAndEaseShapesProgress) {
    transform.SetLocalPosition({0.0f, 0.0f, 0.0f});
    tweens.LocalMove(transform, {10.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    // Moved by something else during the delay: the tween starts from there.
    transform.SetLocalPosition({4.0f, 0.0f, 0.0f});
    tweens.Update(TweenClock::Scaled, 0.25f);
    EXPECT_EQ(transform.LocalPosition().x, 4.0f);
    tweens.Update(TweenClock::Scaled, 0.25f);  // delay just over: starts at progress 0
    EXPECT_EQ(transform.LocalPosition().x, 4.0f);
    // Half of the 1 s duration has run since the delay ended: 4 + 0.5 * (10 - 4) = 7. A start
    // value taken when the tween was created would give 5 instead.
    tweens.Update(TweenClock::Scaled, 0.5f);
    EXPECT_NEAR(transform.LocalPosition().x, 7.0f, 1e-5f);

    // Default ease is OutQuad: halfway in time is three quarters of the way.
    value = 0.0f;
    FloatTween(100.0f, 2.0f);
    tweens.Update(TweenClock::Scaled, 1.0f);
    // OutQuad is 1 - (1 - t)^2, so t = 0.5 gives 0.75 and the value is 75 of 100. Linear would
    // give 50.
    EXPECT_NEAR(value, 75.0f, 1e-4f);
}

TEST_F(TweenManagerTest, AxisTweensLeaveTheOtherAxesToOthers) {
    struct Case {
        const char* name;
        // A pointer to member lets one loop body drive all six methods, which share this signature
        // of transform, end value and duration.
        TweenHandle (TweenManager::*make)(Transform&, float, float);
        bool local;
        int axis;
    };
    const Case cases[] = {
        {"MoveX", &TweenManager::MoveX, false, 0},
        {"MoveY", &TweenManager::MoveY, false, 1},
        {"MoveZ", &TweenManager::MoveZ, false, 2},
        {"LocalMoveX", &TweenManager::LocalMoveX, true, 0},
        {"LocalMoveY", &TweenManager::LocalMoveY, true, 1},
        {"LocalMoveZ", &TweenManager::LocalMoveZ, true, 2},
    };
    // A parent offset tells world from local axis tweens apart.
    const float parentOffset[] = {100.0f, 200.0f, 300.0f};
    // The offset differs on each axis, so a tween that used the wrong axis of the parent would
    // also miss its expected value.
    GameObject& parent = scene.CreateObject("parent");
    parent.GetTransform().SetPosition({parentOffset[0], parentOffset[1], parentOffset[2]});
    transform.SetParent(&parent.GetTransform(), false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from the same local position, because the previous one left the
        // transform moved on all three axes.
        transform.SetLocalPosition({1.0f, 2.0f, 3.0f});
        (tweens.*c.make)(transform, 9.0f, 1.0f);
        tweens.Update(TweenClock::Scaled, 0.5f);
        // Another system moves the whole transform mid-tween; only the tweened axis is overwritten.
        transform.SetLocalPosition(transform.LocalPosition() + Vector3{5.0f, 5.0f, 5.0f});
        tweens.Update(TweenClock::Scaled, 0.5f);

        // The two untweened axes keep the outside push: 1 + 5, 2 + 5 and 3 + 5. A tween that wrote
        // back a whole remembered position would undo it.
        float expected[] = {6.0f, 7.0f, 8.0f};
        // A world tween ends at 9 in world space, so the local value has the parent's offset taken
        // off: MoveX gives 9 - 100 = -91 and MoveY gives 9 - 200 = -191. A local tween ends at 9
        // whatever the parent.
        expected[c.axis] = c.local ? 9.0f : 9.0f - parentOffset[c.axis];
        Vector3 local = transform.LocalPosition();
        EXPECT_NEAR(local.x, expected[0], 1e-4f);
        EXPECT_NEAR(local.y, expected[1], 1e-4f);
        EXPECT_NEAR(local.z, expected[2], 1e-4f);
    }
}

TEST_F(TweenManagerTest, RotationTakesTheShortWayRound) {
    // From 350 to 10 degrees is 20 degrees forwards or 340 backwards. Blending the raw angles
    // would take the long way and stand at 180 halfway.
    transform.SetRotation(Quaternion::Euler(0.0f, 350.0f, 0.0f));
    tweens.Rotate(transform, Vector3{0.0f, 10.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    tweens.Update(TweenClock::Scaled, 0.5f);
    // Through 0, not through 180.
    EXPECT_TRUE(ApproxEqual(transform.Rotation(), Quaternion::Identity(), 1e-5f));
    // Three quarters of the 20 degree arc: 350 + 15 = 365, which is the same rotation as 5
    // degrees.
    tweens.Update(TweenClock::Scaled, 0.25f);
    EXPECT_TRUE(ApproxEqual(transform.Rotation(), Quaternion::Euler(0.0f, 5.0f, 0.0f), 1e-5f));
    tweens.Update(TweenClock::Scaled, 0.25f);
    EXPECT_TRUE(ApproxEqual(transform.Rotation(), Quaternion::Euler(0.0f, 10.0f, 0.0f), 1e-6f));
}

TEST_F(TweenManagerTest, GetterSetterTweensOfEveryType) {
    Vector2 anchored{0.0f, 0.0f};
    Vector3 point{1.0f, 1.0f, 1.0f};
    Color color = Color::Black();
    // The lambdas hold references to locals, while the manager is a fixture member that outlives
    // them. That works because all three tweens finish within the test's two updates.
    tweens.AnchorPos(
        object, [&] { return anchored; }, [&](Vector2 v) { anchored = v; }, {3.0f, -4.0f}, 1.0f);
    tweens.Vector3To([&] { return point; }, [&](Vector3 v) { point = v; }, {2.0f, 3.0f, 4.0f}, 1.0f)
        .SetEase(Ease::Linear);
    tweens.ColorTo([&] { return color; }, [&](Color c) { color = c; }, Color::Clear(), 1.0f)
        .SetEase(Ease::Linear);
    // The halfway checks cover the two linear tweens: a point component going from 1 to 3 is at 2,
    // and alpha going from 1 to 0 is at 0.5. The anchored position keeps the default ease and is
    // checked at its end.
    tweens.Update(TweenClock::Scaled, 0.5f);
    EXPECT_TRUE(ApproxEqual(point, {1.5f, 2.0f, 2.5f}));
    EXPECT_NEAR(color.a, 0.5f, 1e-6f);
    tweens.Update(TweenClock::Scaled, 0.5f);
    EXPECT_EQ(anchored, (Vector2{3.0f, -4.0f}));
    EXPECT_EQ(point, (Vector3{2.0f, 3.0f, 4.0f}));
    EXPECT_EQ(color, Color::Clear());
}

TEST_F(TweenManagerTest, ZeroDurationAndOversizedDeltaCompleteInOneUpdateAfterTheFinalValue) {
    std::vector<float> seenAtComplete;
    // The callback records the value it sees, so the test proves order as well as completion: the
    // setter must have run with the end value before OnComplete.
    FloatTween(5.0f, 0.0f).OnComplete([&] { seenAtComplete.push_back(value); });
    // With duration and delta both zero, a progress computed as elapsed / duration would be 0 / 0,
    // yet the tween has to finish on this update.
    tweens.Update(TweenClock::Scaled, 0.0f);
    ASSERT_EQ(seenAtComplete.size(), 1u);
    EXPECT_EQ(seenAtComplete[0], 5.0f);

    auto handle = FloatTween(-2.0f, 1.0f).OnComplete([&] { seenAtComplete.push_back(value); });
    // The 29 s beyond the duration are dropped: the value stops at -2 and the callback runs once.
    tweens.Update(TweenClock::Scaled, 30.0f);
    ASSERT_EQ(seenAtComplete.size(), 2u);
    EXPECT_EQ(seenAtComplete[1], -2.0f);
    EXPECT_FALSE(handle.IsActive());
    // A finished tween is gone, so a later update must not report completion again.
    tweens.Update(TweenClock::Scaled, 1.0f);
    EXPECT_EQ(seenAtComplete.size(), 2u);
}

TEST_F(TweenManagerTest, LoopsRestartAndYoyo) {
    struct Case {
        LoopType type;
        // Loops last 0.5 s, so every second entry falls on a loop boundary. Restart shows the next
        // loop's start there, 0 rather than 10, except after the last loop, which rests on the end
        // value. Yoyo reaches 10, 0 and 10 as the direction flips.
        std::vector<float> expected;  // after each quarter second
    };
    const Case cases[] = {
        {LoopType::Restart, {5.0f, 0.0f, 5.0f, 0.0f, 5.0f, 10.0f}},
        {LoopType::Yoyo, {5.0f, 10.0f, 5.0f, 0.0f, 5.0f, 10.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type == LoopType::Yoyo ? "yoyo" : "restart");
        // The previous case left 10 here. The getter would hand that over as the start value and
        // the tween would have nothing to cover.
        value = 0.0f;
        int completions = 0;
        auto handle = FloatTween(10.0f, 0.5f).SetEase(Ease::Linear).SetLoops(3, c.type).OnComplete([&] {
            ++completions;
        });
        std::vector<float> seen;
        for (int i = 0; i < 6; ++i) {
            tweens.Update(TweenClock::Scaled, 0.25f);
            seen.push_back(value);
        }
        for (size_t i = 0; i < seen.size(); ++i)
            EXPECT_NEAR(seen[i], c.expected[i], 1e-5f) << "step " << i;
        // Completion belongs to the whole run of three loops, not to each loop.
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(handle.IsActive());
    }

    // Endless yoyo keeps going and keeps its direction over a long run.
    value = 0.0f;
    // A loop count of -1 means no end, so this tween is still active after 500 loops.
    auto endless = FloatTween(1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    for (int i = 0; i < 1000; ++i)
        tweens.Update(TweenClock::Scaled, 0.5f);  // 500 s: an even loop count
    EXPECT_TRUE(endless.IsActive());
    EXPECT_NEAR(value, 0.0f, 1e-4f);
    // After an even number of loops the tween is heading up again, so a quarter of a second gives
    // 0.25. With the direction lost it would read 0.75.
    tweens.Update(TweenClock::Scaled, 0.25f);
    EXPECT_NEAR(value, 0.25f, 1e-4f);
    // Elapsed time adds up over all loops instead of starting again at each boundary.
    EXPECT_NEAR(endless.Elapsed(), 500.25f, 1e-2f);
}

TEST_F(TweenManagerTest, KillLeavesValuesWhileCompleteJumpsToTheEnd) {
    int completions = 0;
    auto killed = FloatTween(10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    tweens.Update(TweenClock::Scaled, 0.5f);
    killed.Kill();
    EXPECT_FALSE(killed.IsActive());
    tweens.Update(TweenClock::Scaled, 1.0f);
    // The value stays where the kill caught it, halfway at 5, although the update after it would
    // have covered the rest.
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(completions, 0);
    // Operations on a dead handle do nothing.
    killed.Complete();
    killed.Play();
    // Setters on a dead handle still return a handle, so a chain built on one remains valid code,
    // and its elapsed time reads 0.
    EXPECT_EQ(killed.SetDelay(1.0f).Elapsed(), 0.0f);
    EXPECT_EQ(completions, 0);

    std::vector<float> seenAtComplete;
    auto completed =
        FloatTween(-3.0f, 1.0f).SetDelay(2.0f).OnComplete([&] { seenAtComplete.push_back(value); });
    // Kill with true completes first: the end value is written and OnComplete runs, and the 2 s
    // delay does not hold that back.
    completed.Kill(true);  // even before it started
    EXPECT_EQ(seenAtComplete, (std::vector<float>{-3.0f}));
    EXPECT_FALSE(completed.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenManagerTest, PauseHoldsTheTweenUntilPlay) {
    auto handle = FloatTween(10.0f, 1.0f).SetEase(Ease::Linear);
    tweens.Update(TweenClock::Scaled, 0.25f);
    handle.Pause();
    EXPECT_FALSE(handle.IsPlaying());
    tweens.Update(TweenClock::Scaled, 0.5f);
    EXPECT_NEAR(value, 2.5f, 1e-5f);
    handle.Play();
    // Time spent paused is not caught up: 0.25 s before the pause plus 0.5 s now makes 0.75 s,
    // hence 7.5.
    tweens.Update(TweenClock::Scaled, 0.5f);
    EXPECT_NEAR(value, 7.5f, 1e-5f);
    EXPECT_NEAR(handle.Elapsed(), 0.75f, 1e-6f);
    EXPECT_EQ(handle.Duration(), 1.0f);
}

TEST_F(TweenManagerTest, EachClockAdvancesOnlyItsOwnTweens) {
    float scaled = 0.0f;
    float unscaled = 0.0f;
    float manual = 0.0f;
    // No clock is set on this one, so it also shows that a new tween runs on the scaled clock by
    // default.
    tweens.Float([] { return 0.0f; }, [&](float v) { scaled = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    tweens.Float([] { return 0.0f; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(TweenClock::Unscaled);
    tweens.Float([] { return 0.0f; }, [&](float v) { manual = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(TweenClock::Manual);

    tweens.Update(TweenClock::Scaled, 0.5f);
    tweens.Update(TweenClock::Unscaled, 0.25f);
    EXPECT_NEAR(scaled, 0.5f, 1e-6f);
    EXPECT_NEAR(unscaled, 0.25f, 1e-6f);
    EXPECT_EQ(manual, 0.0f);
    // A caller has to feed the manual clock itself; the two updates above left this tween at 0.
    tweens.Update(TweenClock::Manual, 0.125f);
    EXPECT_NEAR(manual, 0.125f, 1e-6f);
    EXPECT_NEAR(scaled, 0.5f, 1e-6f);
}

TEST_F(TweenManagerTest, DestroyedTargetStopsItsTweensSilently) {
    int calls = 0;
    float owned = 0.0f;
    // Move ties the tween to the transform it is given. The float tween below knows nothing of the
    // object until SetTarget binds it, and the third has no target and must run on.
    auto onTransform = tweens.Move(transform, {5.0f, 0.0f, 0.0f}, 1.0f).OnComplete([&] { ++calls; });
    auto onOwner = tweens.Float([&] { return owned; }, [&](float v) { owned = v; }, 1.0f, 1.0f)
                       .SetTarget(object)
                       .OnComplete([&] { ++calls; });
    auto unrelated = FloatTween(1.0f, 1.0f);
    tweens.Update(TweenClock::Scaled, 0.5f);
    float ownedBefore = owned;

    // The fixture's object and transform references dangle from here on, so the rest of the test
    // looks at handles and plain floats.
    DestroyImmediate(&object);
    tweens.Update(TweenClock::Scaled, 1.0f);  // under ASan: no touch of the freed transform
    EXPECT_FALSE(onTransform.IsActive());
    EXPECT_FALSE(onOwner.IsActive());
    EXPECT_FALSE(unrelated.IsActive());  // completed normally
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(owned, ownedBefore);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenManagerTest, KillByTargetAndIdReportsHowMany) {
    GameObject& other = scene.CreateObject("other");
    int completions = 0;
    tweens.Move(transform, {1.0f, 0.0f, 0.0f}, 1.0f);
    tweens.Scale(transform, 2.0f, 1.0f).OnComplete([&] { ++completions; });
    FloatTween(1.0f, 1.0f).SetTarget(object).SetId("pulse");
    tweens.Move(other.GetTransform(), {1.0f, 0.0f, 0.0f}, 1.0f).SetId(7);

    // The scene object covers the tweens on its transform too.
    EXPECT_EQ(tweens.Kill(object, true), 3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(transform.LocalScale(), Vector3::One() * 2.0f);
    EXPECT_EQ(tweens.Kill(object), 0);
    // The float tween with this id already went with the object, so nothing is left to count. Ids
    // may be strings or integers.
    EXPECT_EQ(tweens.KillById("pulse"), 0);
    EXPECT_EQ(tweens.KillById(7), 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenManagerTest, CallbacksMayKillAndCreateTweensSafely) {
    std::vector<std::string> log;
    TweenHandle self;
    TweenHandle victim = FloatTween(1.0f, 10.0f).OnComplete([&] { log.push_back("victim completed"); });
    TweenHandle created;
    // The callback refers to the handle that this statement is still assigning. That works because
    // OnUpdate only stores the callback, and it first runs in Update, after the assignment.
    self = tweens.Float([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f).OnUpdate([&] {
        log.push_back("update");
        victim.Kill();
        // The lambda goes on to use its captures after this call, so the manager must not destroy
        // the stored callback until it has returned.
        self.Kill();  // kills the tween whose callback is running
        created = tweens.Float([] { return 0.0f; }, [&](float) { log.push_back("created ran"); }, 1.0f, 1.0f);
    });

    tweens.Update(TweenClock::Scaled, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"update"}));  // the new tween waits for the next update
    EXPECT_FALSE(self.IsActive());
    EXPECT_FALSE(victim.IsActive());
    EXPECT_TRUE(created.IsActive());

    tweens.Update(TweenClock::Scaled, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"update", "created ran"}));

    // A completion that starts the next tween on the same value, and a kill-all from a callback.
    value = 0.0f;
    // The second tween starts from the 1 that the first one left and gets no time from the update
    // that created it. It therefore needs a further 0.5 s to reach 3, and its own completion then
    // clears the manager from inside Update.
    FloatTween(1.0f, 0.5f).OnComplete([&] { FloatTween(3.0f, 0.5f).OnComplete([&] { tweens.KillAll(); }); });
    tweens.Update(TweenClock::Scaled, 0.5f);
    EXPECT_EQ(value, 1.0f);
    tweens.Update(TweenClock::Scaled, 0.5f);
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenManagerTest, SlotsAreReusedAndOldHandlesStayDead) {
    auto first = FloatTween(1.0f, 1.0f);
    first.Kill();
    auto second = FloatTween(2.0f, 1.0f);
    // Most likely the same slot: the stale handle must not reach the new tween.
    first.Pause();
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsPlaying());
    // The killed tween leaves the count at once, with no Update in between.
    EXPECT_EQ(tweens.ActiveCount(), 1u);
}

TEST(TweenHandle, OutlivesItsManager) {
    // Declared outside the inner block so that it survives the manager. Every call on it
    // afterwards has to notice that the manager is gone instead of reaching into it.
    TweenHandle handle;
    {
        TweenManager tweens;
        handle = tweens.Float([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f);
        EXPECT_TRUE(handle.IsActive());
    }
    EXPECT_FALSE(handle.IsActive());
    handle.Kill(true);
}

}  // namespace
}  // namespace fl
