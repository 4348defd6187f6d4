/*
 * Plays tween sequences through a TweenManager with chosen time steps and checks the values
 * reached, the order of callbacks and the count of live tweens. Nothing moves until a test calls
 * Update, so a test builds its timeline, steps the clock, then reads a, b and the notes that
 * callbacks left in log. The tweens hold references to fixture members and test locals, so these
 * have to outlive the updates that use them.
 */
#include "platform/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Destroy.h"
#include "platform/scene/Scene.h"

namespace fl {
namespace {

class SequenceTest : public ::testing::Test {
protected:
    // The target is captured by reference, and its start value is read through the getter, so a
    // tween can begin from whatever an earlier one left there. Linear easing makes the expected
    // values plain fractions of the duration.
    TweenHandle Tween(float& target, float to, float duration, const char* name) {
        return tweens.Float([&target] { return target; }, [&target](float v) { target = v; }, to, duration)
            .SetEase(Ease::Linear)
            .OnComplete([this, name] { Note(name); });
    }
    void Note(const std::string& entry) { log.push_back(entry); }

    // a: 0 -> 1 over 1 s, joined by b: 0 -> 1 over 0.5 s; a pause of 0.5 s; a callback; then a
    // second tween on a, 1 -> 3 over 1 s. 2.5 s in all.
    SequenceHandle Build() {
        // Join starts b together with a and, b being shorter, does not move the end. So a runs
        // from 0 to 1, b from 0 to 0.5, the pause ends at 1.5 where the callback sits, and the
        // second tween runs from 1.5 to 2.5.
        return tweens.Sequence()
            .Append(Tween(a, 1.0f, 1.0f, "a done"))
            .Join(Tween(b, 1.0f, 0.5f, "b done"))
            .AppendInterval(0.5f)
            .AppendCallback([this] { Note("callback at a=" + std::to_string(static_cast<int>(a))); })
            .Append(Tween(a, 3.0f, 1.0f, "second a done"))
            .OnComplete([this] { Note("sequence done"); });
    }

    TweenManager tweens;
    std::vector<std::string> log;
    float a = 0.0f;
    float b = 0.0f;
};

TEST_F(SequenceTest, AppendJoinIntervalAndCallbackFollowTheTimeline) {
    auto sequence = Build();
    EXPECT_EQ(sequence.Duration(), 2.5f);

    tweens.Update(TweenClock::Scaled, 0.5f);
    EXPECT_NEAR(a, 0.5f, 1e-6f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"b done"}));

    // This lands exactly on 1.5 s. The callback at that time has fired, while the second tween,
    // which starts there, has not moved a yet.
    tweens.Update(TweenClock::Scaled, 1.0f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"b done", "a done", "callback at a=1"}));

    // The second tween read its start when it began, from where the first one ended.
    tweens.Update(TweenClock::Scaled, 0.5f);
    EXPECT_NEAR(a, 2.0f, 1e-6f);
    tweens.Update(TweenClock::Scaled, 0.5f);
    EXPECT_EQ(a, 3.0f);
    EXPECT_EQ(log.back(), "sequence done");
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(SequenceTest, OneHugeDeltaRunsEverythingPassedInTimelineOrder) {
    Build();
    tweens.Update(TweenClock::Scaled, 100.0f);
    // Notes follow the times at which things end and not the order of adding: b ends at 0.5 s,
    // before a at 1 s, although a was appended first.
    EXPECT_EQ(log, (std::vector<std::string>{"b done", "a done", "callback at a=1", "second a done",
                                             "sequence done"}));
    EXPECT_EQ(a, 3.0f);
    EXPECT_EQ(b, 1.0f);
}

TEST_F(SequenceTest, InsertedItemsAndCallbacksFireOnceAtTheirTime) {
    int early = 0;
    int late = 0;
    tweens.Sequence()
        .Insert(1.0f, Tween(a, 5.0f, 1.0f, "a done"))
        .InsertCallback(0.25f, [&] { ++early; })
        .InsertCallback(1.5f, [&] {
            ++late;
            // At 1.5 s the tween is half done, so a is 2.5. to_string gives "2.500000", and the
            // first three characters are kept.
            Note("late at a=" + std::to_string(a).substr(0, 3));
        });
    // Four steps of 0.125 reach 0.5 s, past the callback at 0.25 and short of the tween at 1.0.
    // Steps of a power of two add up without rounding, so a later one lands exactly on 1.5.
    for (int i = 0; i < 4; ++i)
        tweens.Update(TweenClock::Scaled, 0.125f);
    EXPECT_EQ(early, 1);
    EXPECT_EQ(a, 0.0f);  // not started yet
    // Twenty more steps reach 3.0 s, past the end at 2.0, which shows that callbacks already fired
    // stay quiet.
    for (int i = 0; i < 20; ++i)
        tweens.Update(TweenClock::Scaled, 0.125f);
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"late at a=2.5", "a done"}));
    EXPECT_EQ(a, 5.0f);
}

TEST_F(SequenceTest, EmptySequenceCompletesOnItsNextUpdateAndNotTheOneThatMadeIt) {
    tweens.Float([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f).OnUpdate([&] {
        // The log is empty only on the first tick, so just one inner sequence is made, in the
        // middle of an update. The outer tween lasts 1 s and is still running for both updates.
        if (log.empty())
            tweens.Sequence().OnComplete([this] { Note("inner empty done"); });
        Note("tick");
    });
    tweens.Update(TweenClock::Scaled, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"tick"}));
    tweens.Update(TweenClock::Scaled, 0.1f);
    // Updated in creation order, so after the tween that made it.
    EXPECT_EQ(log, (std::vector<std::string>{"tick", "tick", "inner empty done"}));
}

TEST_F(SequenceTest, LoopsReplayTheTimeline) {
    int passes = 0;
    int completions = 0;
    auto restart = tweens.Sequence()
                       .Append(Tween(a, 10.0f, 1.0f, "tween done"))
                       .AppendCallback([&] { ++passes; })
                       .SetLoops(3)
                       .OnComplete([&] { ++completions; });
    tweens.Update(TweenClock::Scaled, 0.5f);
    EXPECT_NEAR(a, 5.0f, 1e-5f);
    // The total is 1.5 s, so the second loop is half done and a is at 5 again, having gone through
    // 10 and back to its start.
    tweens.Update(TweenClock::Scaled, 1.0f);  // into the second loop: back from the start
    EXPECT_NEAR(a, 5.0f, 1e-5f);
    EXPECT_EQ(passes, 1);
    // Only 1.5 s of the three loops are left. The rest of the step is dropped, and the sequence's
    // own completion fires once, not once per loop.
    tweens.Update(TweenClock::Scaled, 10.0f);
    EXPECT_EQ(a, 10.0f);
    EXPECT_EQ(passes, 3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(log.size(), 3u);  // the child completed once per loop
    EXPECT_FALSE(restart.IsActive());

    b = 0.0f;
    // Yoyo plays the second loop backwards: at 1.5 s b is halfway back at 5, and at 2.0 s it ends
    // on 0, where it began.
    tweens.Sequence().Append(Tween(b, 10.0f, 1.0f, "b")).SetLoops(2, LoopType::Yoyo);
    tweens.Update(TweenClock::Scaled, 1.5f);
    EXPECT_NEAR(b, 5.0f, 1e-5f);
    tweens.Update(TweenClock::Scaled, 0.5f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(SequenceTest, ChildrenAreDrivenOnlyByTheirSequenceAndDieWithIt) {
    // The child asks for the Manual clock but its sequence runs on Scaled. Once appended, the
    // child follows the sequence, so the Manual update below moves nothing.
    auto child = Tween(a, 1.0f, 1.0f, "child done").SetUpdate(TweenClock::Manual);
    auto sequence = tweens.Sequence().AppendInterval(1.0f).Append(child);
    tweens.Update(TweenClock::Manual, 0.5f);
    tweens.Update(TweenClock::Scaled, 0.5f);
    EXPECT_EQ(a, 0.0f);
    // Scaled time is now 1.5 s. The child began at 1.0 after the interval, so it is half done. The
    // active count of 2 is the sequence and its child.
    tweens.Update(TweenClock::Scaled, 1.0f);
    EXPECT_NEAR(a, 0.5f, 1e-6f);
    EXPECT_EQ(tweens.ActiveCount(), 2u);

    // Without the argument, Kill runs no completion callbacks, so the log stays empty. It ends the
    // child along with the sequence.
    sequence.Kill();
    EXPECT_FALSE(child.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    EXPECT_TRUE(log.empty());

    // Once running, a sequence's timeline is fixed, and a tween can only be in one sequence.
    auto running = tweens.Sequence().AppendInterval(1.0f);
    tweens.Update(TweenClock::Scaled, 0.1f);
    // The append comes after the first update and is ignored, so the duration stays at 1.
    running.Append(Tween(b, 1.0f, 1.0f, "late child"));
    EXPECT_EQ(running.Duration(), 1.0f);
    auto shared = Tween(b, 2.0f, 1.0f, "shared");
    auto first = tweens.Sequence().Append(shared);
    // The tween already belongs to the first sequence, so this append adds nothing and the second
    // sequence keeps a duration of 0.
    auto second = tweens.Sequence().Append(shared);
    EXPECT_EQ(first.Duration(), 1.0f);
    EXPECT_EQ(second.Duration(), 0.0f);
}

TEST_F(SequenceTest, KillWithCompleteRunsWhatIsLeft) {
    auto sequence = Build();
    tweens.Update(TweenClock::Scaled, 0.25f);
    // With true, Kill plays the rest of the timeline to its end, leaving the same notes in the
    // same order as one huge step would.
    sequence.Kill(true);
    EXPECT_EQ(log, (std::vector<std::string>{"b done", "a done", "callback at a=1", "second a done",
                                             "sequence done"}));
    EXPECT_EQ(a, 3.0f);
}

TEST_F(SequenceTest, CallbackKillingItsSequenceStopsTheRest) {
    // Declared before it is assigned so that the callback can capture it by reference. The
    // callback runs only in Update, by which time the handle is filled in.
    SequenceHandle sequence;
    sequence = tweens.Sequence()
                   .AppendCallback([&] {
                       Note("first");
                       sequence.Kill();
                   })
                   .AppendCallback([&] { Note("second"); })
                   .Append(Tween(a, 1.0f, 1.0f, "tween"));
    // The step covers the whole timeline, yet the kill in the first callback stops the walk at
    // once: the second callback at the same time and the tween after it do not run.
    tweens.Update(TweenClock::Scaled, 5.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(SequenceTest, ChildOnADestroyedTargetDropsOutWhileTheSequenceGoesOn) {
    Scene scene;
    GameObject& doomed = scene.CreateObject("doomed");
    tweens.Sequence()
        .Append(
            tweens.Move(doomed.GetTransform(), {1.0f, 0.0f, 0.0f}, 1.0f).OnComplete([&] { Note("move"); }))
        .Join(Tween(a, 1.0f, 1.0f, "a done"))
        .OnComplete([&] { Note("sequence done"); });
    tweens.Update(TweenClock::Scaled, 0.5f);
    // The target goes away halfway through its tween. Its "move" note is never written, but the
    // timeline keeps its length, and the joined tween still ends at 1 s.
    DestroyImmediate(&doomed);
    tweens.Update(TweenClock::Scaled, 0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"a done", "sequence done"}));
}

TEST_F(SequenceTest, NestedSequencePlaysInsideItsParent) {
    // The inner sequence becomes an item of the outer one, so its times count from where the outer
    // one places it: here 0 to 1 s, with its callback at 1 s and b running from 1 to 2 s.
    auto inner = tweens.Sequence().Append(Tween(a, 1.0f, 1.0f, "inner a")).AppendCallback([&] {
        Note("inner callback");
    });
    tweens.Sequence()
        .AppendCallback([&] { Note("outer start"); })
        .Append(inner)
        .Append(Tween(b, 1.0f, 1.0f, "outer b"));
    // At 1.5 s the inner sequence is finished and b is half done. The outer callback at time 0
    // comes before anything of the inner sequence.
    tweens.Update(TweenClock::Scaled, 1.5f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_NEAR(b, 0.5f, 1e-6f);
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner a", "inner callback"}));
    tweens.Update(TweenClock::Scaled, 0.5f);
    EXPECT_EQ(log.back(), "outer b");
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

}  // namespace
}  // namespace fl
