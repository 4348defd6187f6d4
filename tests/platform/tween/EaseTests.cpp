/*
 * Checks EvaluateEase and the ease names over the range of Ease values, then AnimationCurve at its
 * keys, between them and outside them. Ends and held values are compared exactly, while values
 * computed in between get a small tolerance.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include "platform/tween/AnimationCurve.h"

namespace fl {
namespace {

// The loops below cast each integer from 0 up to this value to an Ease. That needs enumerators
// without gaps, and an ease placed after this one would not be tested.
constexpr Ease LAST_EASE = Ease::InOutBounce;

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
    for (int i = 0; i <= static_cast<int>(LAST_EASE); ++i) {
        auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(EaseName(ease));
        EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f);
        // Out-of-range time clamps rather than extrapolating.
        EXPECT_EQ(EvaluateEase(ease, -0.5f), 0.0f);
        EXPECT_EQ(EvaluateEase(ease, 1.5f), 1.0f);
        // Close to the ends the curve is close to the ends: catches a formula with a wrong offset.
        EXPECT_NEAR(EvaluateEase(ease, 0.999f), 1.0f, 0.05f);
        EXPECT_NEAR(EvaluateEase(ease, 0.001f), 0.0f, 0.05f);
    }
}

TEST(Ease, ShapesAtTheMiddle) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Unset behaves as OutQuad: both give 1 - 0.5 * 0.5 = 0.75. InOutQuad at 0.25 is 2 * 0.0625 =
    // 0.125, and at 0.75 it mirrors that to 0.875. The circle cases use times with exact roots:
    // InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::Unset, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InOutCubic, 0.5f, 0.5f},     {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},    {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InOutSine, 0.5f, 0.5f},      {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},    {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::InCirc, 0.6f, 0.2f},         {Ease::OutCirc, 0.4f, 0.8f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.5f, 0.5f},    {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::InOutElastic, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EaseName(c.ease));
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-4f) << "t = " << c.t;
    }
}

TEST(Ease, BackAndElasticOvershoot) {
    // In eases dip below 0 near the start or end, and Out eases rise above 1, so a caller cannot
    // count on a result between 0 and 1.
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.3f), 0.0f);
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_GT(EvaluateEase(Ease::OutElastic, 0.15f), 1.0f);
    EXPECT_LT(EvaluateEase(Ease::InElastic, 0.85f), 0.0f);
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreNone) {
    for (int i = 0; i <= static_cast<int>(LAST_EASE); ++i) {
        auto ease = static_cast<Ease>(i);
        EXPECT_EQ(EaseFromName(EaseName(ease)), ease) << EaseName(ease);
    }
    EXPECT_EQ(EaseName(Ease::InOutBack), "InOutBack");
    // Letter case is ignored in this lookup, but the whole name has to match: one extra letter
    // gives nullopt.
    EXPECT_EQ(EaseFromName("outquad"), Ease::OutQuad);
    EXPECT_EQ(EaseFromName("OutQuadd"), std::nullopt);
    EXPECT_EQ(EaseFromName(""), std::nullopt);
}

TEST(AnimationCurve, EmptyAndSingleKey) {
    EXPECT_EQ(AnimationCurve{}.Evaluate(0.5f), 0.0f);
    // One key at time 2 with value 7 makes no segment, so its value holds at all times and its
    // slopes of 1 are not followed outwards.
    AnimationCurve single{{2.0f, 7.0f, 1.0f, 1.0f}};
    EXPECT_EQ(single.Evaluate(-10.0f), 7.0f);
    EXPECT_EQ(single.Evaluate(2.0f), 7.0f);
    EXPECT_EQ(single.Evaluate(10.0f), 7.0f);
}

TEST(AnimationCurve, EaseInOutIsFlatAtTheEndsAndClampsOutside) {
    auto curve = AnimationCurve::EaseInOut(1.0f, 10.0f, 3.0f, 20.0f);
    EXPECT_EQ(curve.Evaluate(0.0f), 10.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 10.0f);
    // The keys are (1, 10) and (3, 20), so time 2 is s = 0.5, and s * s * (3 - 2 * s) = 0.5 gives
    // 10 + 10 * 0.5 = 15.
    EXPECT_NEAR(curve.Evaluate(2.0f), 15.0f, 1e-5f);
    // Smoothstep shape: a quarter of the way in time is 15.625% of the way in value.
    EXPECT_NEAR(curve.Evaluate(1.5f), 11.5625f, 1e-4f);
    EXPECT_EQ(curve.Evaluate(3.0f), 20.0f);
    EXPECT_EQ(curve.Evaluate(5.0f), 20.0f);
}

TEST(AnimationCurve, LinearAndTangentsScaleWithTheSegment) {
    auto line = AnimationCurve::Linear(0.0f, 0.0f, 4.0f, 2.0f);
    for (float t : {0.5f, 1.0f, 2.5f, 3.9f})
        EXPECT_NEAR(line.Evaluate(t), t * 0.5f, 1e-5f) << t;

    // Same slope on both keys over a segment of 2: still a straight line.
    AnimationCurve sloped{{0.0f, 0.0f, 3.0f, 3.0f}, {2.0f, 6.0f, 3.0f, 3.0f}};
    // Slopes are per unit of time, so they are multiplied by the segment length of 2. At s = 0.25
    // the values give 0.9375 and the slopes 6 * 0.09375 = 0.5625, together 1.5. Without the factor
    // of 2 the result would be 1.21875.
    EXPECT_NEAR(sloped.Evaluate(0.5f), 1.5f, 1e-5f);
}

TEST(AnimationCurve, AddKeyKeepsKeysSortedAndEvaluatesEachSegment) {
    AnimationCurve curve;
    // AddKey returns the index where the key landed, not the order of adding: time 0 goes in front
    // of time 2, and time 1 goes between them.
    EXPECT_EQ(curve.AddKey(2.0f, 4.0f), 0u);
    EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0u);
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 1u);
    ASSERT_EQ(curve.Length(), 3u);
    EXPECT_EQ(curve.Keys()[0].time, 0.0f);
    EXPECT_EQ(curve.Keys()[1].time, 1.0f);
    EXPECT_EQ(curve.Keys()[2].time, 2.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 10.0f);
    // Halfway through a segment the result is the mean of its two values: (0 + 10) / 2 = 5, then
    // (10 + 4) / 2 = 7.
    EXPECT_NEAR(curve.Evaluate(0.5f), 5.0f, 1e-5f);
    EXPECT_NEAR(curve.Evaluate(1.5f), 7.0f, 1e-5f);
}

}  // namespace
}  // namespace fl
