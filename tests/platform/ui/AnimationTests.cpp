/*
 * Plays animation clips and particle effects by running whole frames on the test backend and
 * checks the scene objects after them. A clip holds tracks, which blend a property between keys,
 * and steps, which switch a child on or off at a set time. Expected values rest on a frame lasting
 * 0.1 s, so ten frames play one second. Players and effects both take their time from the runtime
 * and share its animation list, which they leave when they finish or are destroyed.
 */
#include <gtest/gtest.h>

#include "platform/scene/Destroy.h"
#include "platform/scene/Instantiate.h"
#include "platform/ui/AnimationPlayer.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/UiFixture.h"

namespace fl::test {
namespace {

// A ladder: "LadderShow" grows it from 0 to 1 over 1 s after switching its steps on; "LadderHide"
// shrinks it and switches the steps off at its end.
AnimationClip ShowClip() {
    AnimationClip clip;
    clip.Name = "LadderShow";
    // An empty path means the object that carries the player, and each key is a time and a value.
    // The single scale value goes to all axes. No length is set here, and playback ends with the
    // last key at 1 s.
    clip.Tracks.push_back({"", AnimationProperty::LocalScale, {{0.f, 0.f}, {1.f, 1.f}}});
    clip.Tracks.push_back({"Steps", AnimationProperty::LocalPositionY, {{0.5f, 10.f}, {1.f, 0.f}}});
    clip.Steps.push_back({0.f, "Steps", true});
    return clip;
}

AnimationClip HideClip() {
    AnimationClip clip;
    clip.Name = "LadderHide";
    // The length runs past the last key at 0.3 s so that the step at 0.5 s is still reached.
    clip.Length = 0.5f;
    clip.Tracks.push_back({"", AnimationProperty::LocalScale, {{0.f, 1.f}, {0.3f, 0.f}}});
    clip.Steps.push_back({0.5f, "Steps", false});
    return clip;
}

class AnimationTest : public UiFixture {
protected:
    // The members below are initialised before this body runs, so the ladder and its player
    // already exist here. The child starts switched off, which makes the show clip's first step
    // visible to the tests.
    AnimationTest() {
        ladder.CreateChild("Steps").SetActive(false);
        player.AddClip(ShowClip());
        player.AddClip(HideClip());
    }
    GameObject& ladder = scene().CreateObject("Ladder");
    AnimationPlayer& player = ladder.AddComponent<AnimationPlayer>();
    GameObject& steps() { return *ladder.FindChild("Steps"); }
};

TEST_F(AnimationTest, ClipsPlayTheirTracksAndStepsOverFrames) {
    ASSERT_TRUE(player.Play("LadderShow"));
    // Time zero applies at once.
    EXPECT_TRUE(steps().ActiveSelf());
    EXPECT_FLOAT_EQ(ladder.GetTransform().LocalScale().x, 0.f);
    EXPECT_FLOAT_EQ(steps().GetTransform().LocalPosition().y, 10.f);  // held before its first key
    // Three frames are 0.3 s, and the scale runs linearly from 0 to 1 over a second, so it reads
    // 0.3.
    backend.RunFrames(3);
    EXPECT_NEAR(ladder.GetTransform().LocalScale().y, 0.3f, 1e-5f);
    backend.RunFrames(4);
    // At 0.7 s the track is 0.2 s into its 0.5 s span, or 0.4 of the way from 10 down to 0, which
    // leaves 6.
    EXPECT_NEAR(steps().GetTransform().LocalPosition().y, 6.f, 1e-4f);
    EXPECT_TRUE(player.IsPlaying("LadderShow"));
    backend.RunFrames(3);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(ApproxEqual(ladder.GetTransform().LocalScale(), Vector3::One()));

    ASSERT_TRUE(player.Play("LadderHide"));
    backend.RunFrames(4);  // 0.4 s: shrunk, the steps still on
    EXPECT_NEAR(ladder.GetTransform().LocalScale().x, 0.f, 1e-6f);
    EXPECT_TRUE(steps().ActiveSelf());
    EXPECT_TRUE(player.IsPlaying());
    // The fifth frame reaches 0.5 s, where the step and the end of the clip fall together. The
    // step has to be applied before the player finishes, or the child would stay on.
    backend.RunFrame();
    EXPECT_FALSE(steps().ActiveSelf());
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(runtime.Animations().Count(), 0u);  // finished players leave the list
}

TEST_F(AnimationTest, DefaultClipUnknownClipsAndRestarts) {
    EXPECT_TRUE(player.Play());  // no default named: the first clip
    EXPECT_EQ(player.CurrentClip(), "LadderShow");
    player.SetDefaultClip("LadderHide");
    // These frames move the time off zero, so the zero read after the next Play shows that the new
    // clip starts from its beginning.
    backend.RunFrames(2);
    EXPECT_TRUE(player.Play());
    EXPECT_EQ(player.CurrentClip(), "LadderHide");
    EXPECT_FLOAT_EQ(player.Time(), 0.f);

    // An unknown name is refused before anything changes: the call returns false, logs a warning
    // naming the clip and leaves playback alone.
    EXPECT_FALSE(player.Play("Missing"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Missing"));
    EXPECT_EQ(player.CurrentClip(), "LadderHide");  // the playing clip goes on
    EXPECT_TRUE(player.IsPlaying());

    // Stop freezes the pose instead of restoring it. Three more frames of the hide clip would have
    // shrunk the ladder to 0.
    player.Stop();
    const Vector3 stoppedAt = ladder.GetTransform().LocalScale();
    backend.RunFrames(3);
    EXPECT_EQ(ladder.GetTransform().LocalScale(), stoppedAt);
}

TEST_F(AnimationTest, LoopingClipsWrapAndRepeatTheirSteps) {
    AnimationClip blink;
    blink.Name = "Blink";
    blink.Length = 0.4f;
    blink.Loop = true;
    blink.Steps = {{0.f, "Steps", true}, {0.2f, "Steps", false}};
    player.AddClip(blink);
    player.Play("Blink");
    std::vector<bool> seen;
    for (int i = 0; i < 6; ++i) {
        backend.RunFrame();
        seen.push_back(steps().ActiveSelf());
    }
    // The frames fall at 0.1, 0.2, 0.3, 0.4, 0.5 and 0.6 s. At 0.4 the clip wraps to its start, so
    // the step at 0 switches the child on again, and 0.6 is 0.2 in the second round.
    EXPECT_EQ(seen, (std::vector<bool>{true, false, false, true, true, false}));
    EXPECT_TRUE(player.IsPlaying());
}

TEST_F(AnimationTest, GameTimeUnscaledTimeAndInactiveObjects) {
    runtime.GetTime().SetTimeScale(0.f);
    player.Play("LadderShow");
    backend.RunFrames(5);
    EXPECT_FLOAT_EQ(player.Time(), 0.f);  // paused with the game
    // The time scale is still 0, so the advance that follows comes from real frame time alone.
    player.SetUnscaledTime(true);
    backend.RunFrames(5);
    EXPECT_NEAR(player.Time(), 0.5f, 1e-5f);

    ladder.SetActive(false);
    backend.RunFrames(3);
    EXPECT_NEAR(player.Time(), 0.5f, 1e-5f);  // held while hidden
    ladder.SetActive(true);
    // The player takes up from 0.5 s, without the three frames that passed while its object was
    // inactive.
    backend.RunFrame();
    EXPECT_NEAR(player.Time(), 0.6f, 1e-5f);

    // A copy of a playing player has the clips but plays nothing until told.
    AnimationPlayer& copy = Instantiate(player);
    EXPECT_FALSE(copy.IsPlaying());
    EXPECT_EQ(copy.Clips().size(), 2u);
    // Settings are copied together with the clips; only the playback state is left behind.
    EXPECT_TRUE(copy.UsesUnscaledTime());
}

using ParticleEffectTest = UiFixture;

TEST_F(ParticleEffectTest, PlaysForItsDurationThenStops) {
    GameObject& fx = scene().CreateObject("Fx");
    ParticleEffect& effect = fx.AddComponent<ParticleEffect>();
    // The child gets twice the duration, so each effect can be seen ending on its own time: the
    // parent on frame five, the child on frame ten.
    effect.SetDuration(0.5f);
    ParticleEffect& sparks = fx.CreateChild("Sparks").AddComponent<ParticleEffect>();
    sparks.SetDuration(1.f);
    EXPECT_FALSE(effect.IsPlaying());

    effect.Play();
    EXPECT_TRUE(sparks.IsPlaying());  // children play along
    backend.RunFrames(4);
    EXPECT_TRUE(effect.IsPlaying());
    backend.RunFrame();
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_TRUE(sparks.IsPlaying());
    backend.RunFrames(5);
    EXPECT_FALSE(sparks.IsPlaying());

    // Playing again restarts; Stop ends at once; a looping effect never ends by itself.
    effect.Play(false);
    EXPECT_FALSE(sparks.IsPlaying());
    backend.RunFrames(2);
    effect.Play(false);
    EXPECT_FLOAT_EQ(effect.Time(), 0.f);
    effect.SetLooping(true);
    // Twenty frames are 2 s, four times the duration.
    backend.RunFrames(20);
    EXPECT_TRUE(effect.IsPlaying());
    effect.Stop();
    EXPECT_FALSE(effect.IsPlaying());
}

TEST_F(ParticleEffectTest, FollowsGameTimeAndIsDroppedWhenDestroyed) {
    GameObject& fx = scene().CreateObject("Fx");
    ParticleEffect& effect = fx.AddComponent<ParticleEffect>();
    effect.SetDuration(0.3f);
    runtime.GetTime().SetTimeScale(0.5f);
    effect.Play();
    // At half speed each frame adds 0.05 s, so five give 0.25 s, short of the 0.3 s duration, and
    // two more give 0.35 s.
    backend.RunFrames(5);
    EXPECT_TRUE(effect.IsPlaying());  // 0.25 s of game time
    backend.RunFrames(2);
    EXPECT_FALSE(effect.IsPlaying());

    // The effect has to be playing when it is destroyed, so that the animation list still holds it
    // as the next frame runs.
    effect.Play();
    DestroyImmediate(&fx);
    backend.RunFrame();  // a destroyed effect is skipped, not touched
    EXPECT_EQ(runtime.Animations().Count(), 0u);
}

}  // namespace
}  // namespace fl::test
