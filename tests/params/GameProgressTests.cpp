/*
 * Exercises progresses, which count from zero towards a target, and the factory that creates,
 * finds, ticks and removes them. Time enters through Frame, which ticks the factory; the factory
 * advances active, updatable, unsaved progresses, and these raise completion and update events.
 * Other tests call Change, Play, Pause and Reset directly. Handlers capture test locals by
 * reference, and removed progresses return to a pool that hands them out again, so several tests
 * check that nothing survives from an earlier use.
 */
#include <string>
#include <vector>

#include "ParamsFixture.h"

namespace fl::test {
namespace {

using GameProgressTest = ParamsFixture;

// A frame length and the ticks, counted from 1, on which a looped timer with target 3 must fire.
struct TimerCase {
    float delta;
    std::vector<int> firingTicks;
};

class LoopedTimerTest : public ParamsFixture, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(LoopedTimerTest, FiresWhenTheAccumulatedFrameTimeReachesTheTarget) {
    // The three flags are looped, updatable and saved, in that order.
    GameProgress& timer = progresses->CreateProgress(&game, GameParamType::Timer, 3.f, true, true, false);
    std::vector<int> fired;
    // Declared outside the loop because the handler reads it by reference and so records the tick
    // during which it was called.
    int tick = 0;
    timer.CompletedEvent.Add({&game, [&] { fired.push_back(tick); }});
    for (tick = 1; tick <= 12; ++tick) {
        Frame(GetParam().delta);
        if (tick == GetParam().firingTicks.front()) {
            EXPECT_EQ(timer.CurrentValue(), 0.f);  // the overshoot is not carried over
        }
        // One tick after firing the value is exactly one delta, which shows that the count
        // restarted from zero.
        if (tick == GetParam().firingTicks.front() + 1) {
            EXPECT_FLOAT_EQ(timer.CurrentValue(), GetParam().delta);
        }
    }
    EXPECT_EQ(fired, GetParam().firingTicks);
    // A looped timer restarts instead of entering the completed state.
    EXPECT_TRUE(timer.IsActive());
}

// With 0.5 the sum reaches 3 on tick 6. With 0.7 it is 2.8 on tick 4 and 3.5 on tick 5, so the
// timer fires on 5 and, starting again from zero, on 10. Carrying the extra 0.5 over would bring
// the second firing forward to tick 9.
INSTANTIATE_TEST_SUITE_P(Frames, LoopedTimerTest,
                         ::testing::Values(TimerCase{0.5f, {6, 12}}, TimerCase{0.7f, {5, 10}}));

TEST_F(GameProgressTest, OneShotClampsToTheTargetAndCompletesOnce) {
    GameProgress& fill = progresses->CreateProgress(&game, GameParamType::Capacity, 3.f, false, false, false);
    int completed = 0;
    int updated = 0;
    fill.CompletedEvent.Add({&game, [&] { ++completed; }});
    fill.UpdatedEvent.Add({&game, [&] { ++updated; }});

    fill.Change(1.f, false);
    Frame(1.f);  // not updatable: frame time does not feed it
    EXPECT_EQ(fill.CurrentValue(), 1.f);
    // The sum would be 1 + 5 = 6; the value stops at the target of 3.
    fill.Change(5.f, true);
    EXPECT_EQ(fill.CurrentValue(), 3.f);
    EXPECT_TRUE(fill.IsCompleted());
    fill.Change(1.f, true);  // completed: no second completion
    EXPECT_EQ(completed, 1);
    // The count matches the three calls to Change: the one made after completion still tells
    // listeners, though the value cannot rise.
    EXPECT_EQ(updated, 3);
}

TEST_F(GameProgressTest, CompletedTimerStopsUntilPlayedAgain) {
    GameProgress& timer = progresses->CreateProgress(&game, GameParamType::Timer, 1.f, false, true, false);
    int completed = 0;
    timer.CompletedEvent.Add({&game, [&] { ++completed; }});
    // The first frame gives 0.6, the second would give 1.2 and is clamped to 1 with a completion,
    // and the third finds the timer completed and leaves it alone.
    Frame(0.6f);
    Frame(0.6f);
    Frame(0.6f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(timer.CurrentValue(), 1.f);

    // Play makes the timer active again but keeps its value; going back to zero takes Reset.
    timer.Play();
    Frame(0.6f);  // still at the target, so the next check completes it again
    EXPECT_EQ(completed, 2);
    timer.Reset();
    Frame(0.6f);
    EXPECT_FLOAT_EQ(timer.CurrentValue(), 0.6f);
    EXPECT_TRUE(timer.IsActive());
}

// A starting state, the call to make, and the answers expected from the three state queries. All
// three being false means the state is None.
struct StateCase {
    GameProgressState from;
    bool play;  // Play, else Pause
    bool active;
    bool paused;
    bool completed;
};

class ProgressStateTest : public ParamsFixture, public ::testing::WithParamInterface<StateCase> {};

TEST_P(ProgressStateTest, PlayAndPauseMoveOnlyTheirStates) {
    const StateCase& c = GetParam();
    GameProgress& progress = progresses->CreateProgress(&game, GameParamType::Timer, 3.f, false, true, false);
    int played = 0;
    progress.PlayEvent.Add({&game, [&] { ++played; }});
    // The state is forced directly and no frame runs, so what is checked below comes from the
    // single Play or Pause call.
    progress.SetState(c.from);
    GameProgress& self = c.play ? progress.Play() : progress.Pause();
    // Both calls return the progress itself, which lets callers chain them.
    EXPECT_EQ(&self, &progress);
    EXPECT_EQ(progress.IsActive(), c.active);
    EXPECT_EQ(progress.IsPaused(), c.paused);
    EXPECT_EQ(progress.IsCompleted(), c.completed);
    EXPECT_EQ(played, c.play ? 1 : 0);  // Play raises its event whatever the state
}

using S = GameProgressState;
// Play leads to Active from every state but None, which it leaves as it is. Pause affects an
// active progress; None, Completed and Paused stay unchanged.
INSTANTIATE_TEST_SUITE_P(Transitions, ProgressStateTest,
                         ::testing::Values(StateCase{S::None, true, false, false, false},
                                           StateCase{S::Active, true, true, false, false},
                                           StateCase{S::Completed, true, true, false, false},
                                           StateCase{S::Paused, true, true, false, false},
                                           StateCase{S::None, false, false, false, false},
                                           StateCase{S::Active, false, false, true, false},
                                           StateCase{S::Completed, false, false, false, true},
                                           StateCase{S::Paused, false, false, true, false}));

TEST_F(GameProgressTest, PausedAndNoneProgressesAreNotAdvanced) {
    GameProgress& paused = progresses->CreateProgress(&game, GameParamType::Timer, 3.f, true, true, false);
    GameProgress& none = progresses->CreateProgress(&other, GameParamType::Timer, 3.f, true, true, false);
    paused.Pause();
    none.SetState(GameProgressState::None);
    Frame(1.f);
    EXPECT_EQ(paused.CurrentValue(), 0.f);
    EXPECT_EQ(none.CurrentValue(), 0.f);

    paused.Play();
    none.Reset();  // the way out of None
    // Each value is 1 and not 2: the frame that passed while they were stopped is not made up.
    Frame(1.f);
    EXPECT_EQ(paused.CurrentValue(), 1.f);
    EXPECT_EQ(none.CurrentValue(), 1.f);
}

// Reset sets the value to 0 and then checks it against the target, so a target of 0 is met at
// once. The string records the order of the events: completion first, then the update.
TEST_F(GameProgressTest, ResetWithZeroTargetCompletesBeforeUpdating) {
    GameProgress& progress = progresses->CreateProgress(&game, GameParamType::Timer, 0.f, false, false, false);
    std::string order;
    progress.CompletedEvent.Add({&game, [&] { order += "C"; }});
    progress.UpdatedEvent.Add({&game, [&] { order += "U"; }});
    progress.Reset();
    EXPECT_EQ(order, "CU");
    EXPECT_TRUE(progress.IsCompleted());
}

// Any value meets a target of 0, yet a tick fires once at most: four frames give four completions,
// with no repeated firing inside a frame.
TEST_F(GameProgressTest, LoopedTimerWithoutTargetFiresOnEveryTick) {
    GameProgress& timer = progresses->CreateProgress(&game, GameParamType::Timer, 0.f, true, true, false);
    int fired = 0;
    timer.CompletedEvent.Add({&game, [&] { ++fired; }});
    for (int i = 0; i < 4; ++i) Frame(0.1f);
    EXPECT_EQ(fired, 4);
}

TEST_F(GameProgressTest, SavedProgressesAreFoundAfterUnsavedAndNeverTicked) {
    GameProgress& saved = progresses->CreateProgress(&game, GameParamType::Timer, 3.f, true, true, true);
    EXPECT_EQ(progresses->GetProgress(&game, GameParamType::Timer), &saved);
    GameProgress& unsaved = progresses->CreateProgress(&game, GameParamType::Timer, 3.f, true, true, false);
    EXPECT_NE(&unsaved, &saved);
    // A second saved request for the same pair returns the first object and ignores the new target
    // and flags, so the target stays 3 and not 9.
    EXPECT_EQ(&progresses->CreateProgress(&game, GameParamType::Timer, 9.f, false, false, true), &saved);
    EXPECT_EQ(saved.TargetValue(), 3.f);

    // The unsaved list is searched first, the reverse of the order used for parameters. Code that
    // switches between the two factories must not assume the same precedence.
    EXPECT_EQ(progresses->GetProgress(&game, GameParamType::Timer), &unsaved);
    EXPECT_EQ(progresses->GetProgress<GameOwner>(GameParamType::Timer), &unsaved);
    EXPECT_EQ(progresses->GetProgress<OtherOwner>(GameParamType::Timer), nullptr);
    EXPECT_EQ(progresses->GetProgress(&game, GameParamType::Capacity), nullptr);

    // The saved progress was created updatable and is active, yet it stays at 0 because ticking
    // covers the unsaved list alone.
    Frame(1.f);
    EXPECT_EQ(saved.CurrentValue(), 0.f);
    EXPECT_EQ(unsaved.CurrentValue(), 1.f);

    progresses->RemoveProgresses(&game);  // saved ones stay
    EXPECT_EQ(progresses->GetProgress(&game, GameParamType::Timer), &saved);
}

TEST_F(GameProgressTest, RemovingReleasesToThePoolAndTellsViewsOnce) {
    GameProgress& timer = progresses->CreateProgress(&game, GameParamType::Timer, 3.f, true, true, false);
    GameProgress& kept = progresses->CreateProgress(&other, GameParamType::Timer, 3.f, true, true, false);
    int despawned = 0;
    int updated = 0;
    timer.DespawnedEvent.Add({&game, [&] { ++despawned; }});
    timer.UpdatedEvent.Add({&game, [&] { ++updated; }});
    ASSERT_EQ(progressPool.NumActive(), 2u);

    // DespawnedEvent has to be raised before the handlers are cleared: the count below is 1
    // although the event is empty afterwards.
    progresses->RemoveProgresses(&game);
    EXPECT_EQ(despawned, 1);
    EXPECT_EQ(progressPool.NumActive(), 1u);
    EXPECT_EQ(progresses->GetProgress(&game, GameParamType::Timer), nullptr);
    // The reference is still usable because the pool keeps the released object alive.
    timer.Change(1.f, true);  // its handlers are gone
    EXPECT_EQ(updated, 0);
    EXPECT_TRUE(timer.DespawnedEvent.Empty());

    Frame(1.f);
    EXPECT_EQ(kept.CurrentValue(), 1.f);
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(GameProgressTest, RemovingASavedOrReleasedProgressIsRefused) {
    GameProgress& saved = progresses->CreateProgress(&game, GameParamType::Timer, 3.f, true, true, true);
    int despawned = 0;
    saved.DespawnedEvent.Add({&game, [&] { ++despawned; }});
    progresses->RemoveProgress(saved);
    // A refused removal must not tell views that the progress is gone.
    EXPECT_EQ(despawned, 0);
    EXPECT_EQ(progresses->GetProgress(&game, GameParamType::Timer), &saved);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "saved progress Timer"));

    GameProgress& fill = progresses->CreateProgress(&game, GameParamType::Capacity, 3.f, false, false, false);
    progresses->RemoveProgress(fill);
    progresses->RemoveProgress(fill);  // a second release must not put it in the pool twice
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "unknown progress Capacity"));
    // If the pool held the object twice, these two progresses could share it and overwrite each
    // other's owner, type and value.
    EXPECT_NE(&progresses->CreateProgress(&game, GameParamType::Speed, 1.f, false, false, false),
              &progresses->CreateProgress(&game, GameParamType::Level, 1.f, false, false, false));
}

TEST_F(GameProgressTest, AReusedProgressStartsFreshWhateverItEndedAs) {
    GameProgress& old = progresses->CreateProgress(&other, GameParamType::Capacity, 2.f, false, true, false);
    int oldCalls = 0;
    old.Change(5.f, true);
    ASSERT_TRUE(old.IsCompleted());
    // The object goes back completed, with its value at the target, so the next creation has to
    // reset the state and value as well as the owner and type.
    progresses->RemoveProgress(old);
    // A stale holder subscribing after the release must not reach the next owner either.
    old.CompletedEvent.Add({&other, [&] { ++oldCalls; }});
    old.UpdatedEvent.Add({&other, [&] { ++oldCalls; }});

    GameProgress& timer = progresses->CreateProgress(&game, GameParamType::Timer, 1.f, false, true, false);
    ASSERT_EQ(&timer, &old);  // the pool handed the same object out again
    EXPECT_TRUE(timer.IsActive());
    EXPECT_EQ(timer.CurrentValue(), 0.f);
    EXPECT_EQ(timer.Owner(), &game);
    EXPECT_EQ(timer.Type(), GameParamType::Timer);
    // This frame reaches the target of 1 and raises events, so the handlers added after the
    // release would be counted if creation had not cleared them.
    Frame(1.f);
    EXPECT_TRUE(timer.IsCompleted());
    EXPECT_EQ(oldCalls, 0);
}

// The handler changes the factory's list while the tick is walking it, and removes the very
// progress whose event is running. The tick must cope with the list shrinking and growing, and the
// running handler must stay valid after its event is cleared, since it goes on to use its
// captures.
TEST_F(GameProgressTest, CompletionHandlersMayAddAndRemoveDuringTheTick) {
    GameProgress& first = progresses->CreateProgress(&game, GameParamType::Timer, 1.f, true, true, false);
    GameProgress* added = nullptr;
    first.CompletedEvent.Add({&game, [&] {
                                  progresses->RemoveProgress(first);
                                  added = &progresses->CreateProgress(&other, GameParamType::Timer, 5.f, false,
                                                                      true, false);
                              }});
    Frame(1.f);
    ASSERT_NE(added, nullptr);
    // Checked by owner instead of by address, because the new progress may be the object just
    // released.
    EXPECT_EQ(progresses->GetProgress(&game, GameParamType::Timer), nullptr);
    EXPECT_EQ(progresses->GetProgress(&other, GameParamType::Timer), added);
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(GameProgressTest, ProgressAppendedDuringTheTickIsTickedInTheSameFrame) {
    GameProgress& first = progresses->CreateProgress(&game, GameParamType::Timer, 1.f, true, true, false);
    GameProgress* added = nullptr;
    first.CompletedEvent.Add({&game, [&] {
                                  added = &progresses->CreateProgress(&other, GameParamType::Timer, 5.f, false,
                                                                      true, false);
                              }});
    Frame(1.f);
    ASSERT_NE(added, nullptr);
    // The tick loop must reach entries appended while it runs: the new progress received this
    // frame's full second, 1 of its 5.
    EXPECT_EQ(added->CurrentValue(), 1.f);
}

TEST_F(GameProgressTest, ReadAccessorsAndTextForm) {
    GameProgress& progress = progresses->CreateProgress(&game, GameParamType::Timer, 3.f, false, false, false);
    EXPECT_EQ(progress.ProgressValue(), 0.f);
    EXPECT_EQ(progress.ToString(), "0 / 3");
    // Half of the target: 1.5 / 3 gives 0.5, and 3 - 1.5 leaves 1.5.
    progress.Change(1.5f, true);
    EXPECT_EQ(progress.ProgressValue(), 0.5f);
    EXPECT_EQ(progress.LeftValue(), 1.5f);
    EXPECT_EQ(progress.ToString(), "1.5 / 3");
    EXPECT_NE(progress.OwnerStr().find("GameOwner"), std::string::npos);

    progress.SetTarget(6.f);  // restarts silently, no check
    EXPECT_EQ(progress.CurrentValue(), 0.f);
    EXPECT_EQ(progress.TargetValue(), 6.f);
}

}  // namespace
}  // namespace fl::test
