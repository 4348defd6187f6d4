/*
 * Drives the engine runtime without a display, using a backend that runs a set number of frames or
 * seconds at a fixed step. Callbacks given to SetGameFrame sample time and input on each frame,
 * and the tests compare the samples afterwards. Input is queued through AtFrame before the run
 * starts. A separate test covers the names of keys.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace fl::test {
namespace {

using HeadlessBackendTest = EngineFixture;

TEST_F(HeadlessBackendTest, FixedDeltaScaledAndUnscaledTime) {
    runtime.GetTime().SetTimeScale(0.5f);
    std::vector<float> scaled, unscaled;
    runtime.SetGameFrame([&] {
        scaled.push_back(runtime.GetTime().DeltaTime());
        unscaled.push_back(runtime.GetTime().UnscaledDeltaTime());
    }, {});
    // One second at a fixed step of 0.1 makes 10 frames; the scale of 0.5 halves the scaled delta
    // to 0.05 but not the number of frames.
    EXPECT_EQ(backend.RunSeconds(1.f), 10);
    EXPECT_EQ(scaled, std::vector<float>(10, 0.05f));
    EXPECT_EQ(unscaled, std::vector<float>(10, 0.1f));
    // Compared with a tolerance because adding up float steps gathers rounding error.
    EXPECT_NEAR(runtime.GetTime().TimeSinceStart(), 0.5f, 1e-5f);
    EXPECT_NEAR(runtime.GetTime().UnscaledTimeSinceStart(), 1.f, 1e-5f);
    EXPECT_EQ(runtime.GetTime().FrameCount(), 10);
    // A negative scale is clamped to 0, and a zero scale does not stop the runtime from playing.
    runtime.GetTime().SetTimeScale(-3.f);
    EXPECT_EQ(runtime.GetTime().TimeScale(), 0.f);
    EXPECT_TRUE(runtime.IsPlaying());
}

TEST_F(HeadlessBackendTest, ScriptedInputArrivesOnItsFrameAsEdges) {
    // A copy of the input state for one frame, taken inside the callback because the down and up
    // edges are gone by the next frame.
    struct Seen {
        bool down, up, held;
        Vector2 at;
        bool keyP;
    };
    std::vector<Seen> frames;
    runtime.SetGameFrame([&] {
        const Input& input = runtime.GetInput();
        frames.push_back({input.PointerDown(), input.PointerUp(), input.PointerHeld(), input.PointerPosition(),
                          input.KeyDown(KeyCode::P)});
    }, {});
    // Frame numbers start at 0, so what is queued for frame 1 is seen in frames[1].
    backend.AtFrame(1, [](Input& input) { input.QueuePointerDown({10, 20}); });
    backend.AtFrame(2, [](Input& input) {
        input.QueuePointerMove({30, 40});
        input.QueueKeyDown(KeyCode::P);
    });
    backend.AtFrame(4, [](Input& input) { input.QueuePointerUp({50, 60}); });
    // A tap inside one frame still reports both edges.
    backend.AtFrame(5, [](Input& input) {
        input.QueuePointerDown({1, 1});
        input.QueuePointerUp({1, 1});
    });
    backend.AtFrame(6, [](Input& input) { input.QueuePointerUp({2, 2}); });  // release without a press
    backend.RunFrames(7);
    ASSERT_EQ(frames.size(), 7u);
    EXPECT_FALSE(frames[0].down || frames[0].held);
    EXPECT_TRUE(frames[1].down && frames[1].held);
    EXPECT_EQ(frames[1].at, Vector2(10, 20));
    EXPECT_FALSE(frames[2].down);
    EXPECT_TRUE(frames[2].held && frames[2].keyP);
    EXPECT_EQ(frames[2].at, Vector2(30, 40));
    EXPECT_FALSE(frames[3].keyP);  // keys go down for one frame only
    EXPECT_TRUE(frames[4].up && !frames[4].held);
    EXPECT_TRUE(frames[5].down && frames[5].up && !frames[5].held);
    EXPECT_FALSE(frames[6].up);
}

TEST(KeyCodeNames, RoundTripAndUnknown) {
    for (KeyCode key : {KeyCode::P, KeyCode::S, KeyCode::F11, KeyCode::F12}) {
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(key)), key);
    }
    // An unknown name gives an empty optional, so callers must check before using the key.
    EXPECT_EQ(KeyCodeFromName("F13"), std::nullopt);
}

}  // namespace
}  // namespace fl::test
