/*
 * Checks how rotations are built, composed, blended and taken apart again, with angles in degrees.
 * Most cases build a quaternion and judge it by where it sends a basis vector, or by ApproxEqual,
 * since q and -q are one rotation and different routes round differently. Euler angles go through
 * two helpers: one compares headings modulo 360, the other demands the 0 to 360 range that the
 * first cannot see. Exact equality is kept for results that must be the identity or the target
 * itself.
 */
#include "platform/math/Quaternion.h"

#include <gtest/gtest.h>

#include "platform/math/MathPrinters.h"

namespace fl {
namespace {

// Passed where a result has been through trigonometry or several products; calls that leave it out
// rely on ApproxEqual's default tolerance.
constexpr float ROTATION_EPS = 1e-4f;

// Angles compare modulo 360: 359.9999 and 0 are the same heading.
void ExpectSameAngles(Vector3 expected, Vector3 actual) {
    EXPECT_NEAR(Mathf::DeltaAngle(expected.x, actual.x), 0.0f, 1e-3f) << "x of " << actual.x;
    EXPECT_NEAR(Mathf::DeltaAngle(expected.y, actual.y), 0.0f, 1e-3f) << "y of " << actual.y;
    EXPECT_NEAR(Mathf::DeltaAngle(expected.z, actual.z), 0.0f, 1e-3f) << "z of " << actual.z;
}

// The upper bound is exclusive: a full turn has to come back as 0, and a result of 360 would slip
// through ExpectSameAngles.
void ExpectInDegreeRange(Vector3 angles) {
    for (float a : {angles.x, angles.y, angles.z}) {
        EXPECT_GE(a, 0.0f);
        EXPECT_LT(a, 360.0f);
    }
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    };
    // In the last case Up rolls to Left, pitch leaves Left alone because it lies on the pitch
    // axis, and yaw carries Left to Forward.
    const Case cases[] = {
        {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},  // yaw turns right in a left-handed frame
        {{0, 90, 0}, Vector3::Right(), Vector3::Back()},
        {{90, 0, 0}, Vector3::Forward(), Vector3::Down()},  // positive pitch looks down
        {{0, 0, 90}, Vector3::Right(), Vector3::Up()},
        // Roll first, then pitch, then yaw: Right -roll-> Up -pitch-> Forward -yaw-> Right.
        {{90, 90, 90}, Vector3::Right(), Vector3::Right()},
        {{90, 90, 90}, Vector3::Up(), Vector3::Forward()},
    };
    for (const Case& c : cases) {
        Quaternion q = Quaternion::Euler(c.euler);
        EXPECT_TRUE(ApproxEqual(q * c.input, c.expected, ROTATION_EPS))
            << "Euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")";
        // The rightmost factor acts first, so roll stands last and yaw first. The single-axis
        // cases cannot tell one order from another, because their other two factors are identity;
        // the 90, 90, 90 cases are there for that.
        Quaternion composed = Quaternion::AngleAxis(c.euler.y, Vector3::Up()) *
                              Quaternion::AngleAxis(c.euler.x, Vector3::Right()) *
                              Quaternion::AngleAxis(c.euler.z, Vector3::Forward());
        EXPECT_TRUE(ApproxEqual(q, composed, ROTATION_EPS));
    }
}

TEST(Quaternion, EulerAnglesRoundTripIntoZeroTo360) {
    struct Case {
        Vector3 input;
        Vector3 expected;
    };
    // Angles are expected in wrapped form: -30 becomes 330, 400 becomes 40 and 725 becomes 5.
    // Pitch 89.5 lies close to the pole but must still keep yaw 10 and roll 20 apart, unlike pitch
    // 90 exactly.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-30, -45, -60}, {330, 315, 300}},
        {{45, 400, 725}, {45, 40, 5}},
        {{-89, 179, -179}, {271, 179, 181}},
        {{89.5f, 10, 20}, {89.5f, 10, 20}},
        {{0, 360, 0}, {0, 0, 0}},
        {{0, -720, 0}, {0, 0, 0}},
        // Pitch past 90 has a cheaper equivalent with yaw and roll flipped by 180.
        {{100, 0, 0}, {80, 180, 180}},
        {{180, 0, 0}, {0, 180, 180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "input " << c.input.x << ", " << c.input.y << ", " << c.input.z);
        Quaternion q = Quaternion::Euler(c.input);
        Vector3 angles = q.EulerAngles();
        ExpectInDegreeRange(angles);
        ExpectSameAngles(c.expected, angles);
        // Rebuilding from the extracted angles must give the same rotation even where the numbers
        // differ from the input, as when 100, 0, 0 comes back as 80, 180, 180.
        EXPECT_TRUE(ApproxEqual(Quaternion::Euler(angles), q, ROTATION_EPS));
    }
}

TEST(Quaternion, EulerAnglesAtGimbalLockStayValid) {
    // At pitch +-90 yaw and roll spin about the same axis; roll is folded into yaw.
    struct Case {
        Vector3 input;
        Vector3 expected;
    };
    // At pitch 90 only yaw minus roll matters, so 30 and 20 fold to 30 - 20 = 10; at 270 it is the
    // sum, 30 + 20 = 50. An input of 90.0001 counts as the pole, so yaw and roll must not flip to
    // 180.
    const Case cases[] = {
        {{90, 0, 0}, {90, 0, 0}},       {{90, 30, 0}, {90, 30, 0}},   {{90, 30, 20}, {90, 10, 0}},
        {{-90, 0, 0}, {270, 0, 0}},     {{270, 45, 0}, {270, 45, 0}}, {{270, 30, 20}, {270, 50, 0}},
        {{90.0001f, 0, 0}, {90, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "input " << c.input.x << ", " << c.input.y << ", " << c.input.z);
        Quaternion q = Quaternion::Euler(c.input);
        Vector3 angles = q.EulerAngles();
        ExpectInDegreeRange(angles);
        ExpectSameAngles(c.expected, angles);
        EXPECT_TRUE(ApproxEqual(Quaternion::Euler(angles), q, ROTATION_EPS));
    }
}

TEST(Quaternion, LookRotationPointsForwardAtDirection) {
    EXPECT_TRUE(ApproxEqual(Quaternion::LookRotation(Vector3::Forward()), Quaternion::Identity()));
    // A zero vector has no direction to look along, so identity is the fallback.
    EXPECT_TRUE(ApproxEqual(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity()));

    // The last direction is almost parallel to world up: its cross product with up is only 0.001
    // long, yet still defines a right axis and must not be taken for the parallel case.
    const Vector3 directions[] = {Vector3::Right(), Vector3::Left(),    Vector3::Back(),
                                  {1, 2, 3},        {-0.3f, -0.2f, -4}, {0, 1, 0.001f}};
    for (Vector3 dir : directions) {
        SCOPED_TRACE(testing::Message() << "dir " << dir.x << ", " << dir.y << ", " << dir.z);
        // The factor 5 shows that the length of the direction has no influence.
        Quaternion q = Quaternion::LookRotation(dir * 5.0f);
        EXPECT_TRUE(ApproxEqual(q * Vector3::Forward(), dir.Normalized(), ROTATION_EPS));
        // Up stays in the plane of forward and world up, on the upper side.
        Vector3 up = q * Vector3::Up();
        // The cross product is the horizontal right axis. Up having no part along it means that
        // there is no roll.
        EXPECT_NEAR(Vector3::Dot(up, Vector3::Cross(Vector3::Up(), dir).Normalized()), 0.0f, ROTATION_EPS);
        EXPECT_GE(up.y, 0.0f);
    }
    EXPECT_TRUE(
        ApproxEqual(Quaternion::LookRotation(Vector3::Back()), Quaternion::Euler(0, 180, 0), ROTATION_EPS));
}

TEST(Quaternion, LookRotationAlongUpStillRotatesForward) {
    struct Case {
        Vector3 forward;
        Vector3 up;
    };
    // Forward and up are parallel in the first four cases and up is zero in the last, so their
    // cross product vanishes and cannot supply a right axis. Forward must still be honoured
    // exactly; only the roll around it is free.
    const Case cases[] = {{Vector3::Up(), Vector3::Up()},
                          {Vector3::Down(), Vector3::Up()},
                          {Vector3::Forward(), Vector3::Forward()},
                          {Vector3::Back(), Vector3::Forward()},
                          {Vector3::Right(), Vector3::Zero()}};
    for (const Case& c : cases) {
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        // A collapsed basis would show here as a length other than 1, before the direction is even
        // looked at.
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, ROTATION_EPS);
        EXPECT_TRUE(ApproxEqual(q * Vector3::Forward(), c.forward, ROTATION_EPS))
            << "forward " << c.forward.x << ", " << c.forward.y << ", " << c.forward.z;
    }
    // Looking straight up or down is a plain pitch from Forward, with no yaw or roll thrown in.
    EXPECT_TRUE(
        ApproxEqual(Quaternion::LookRotation(Vector3::Up()), Quaternion::Euler(270, 0, 0), ROTATION_EPS));
    EXPECT_TRUE(
        ApproxEqual(Quaternion::LookRotation(Vector3::Down()), Quaternion::Euler(90, 0, 0), ROTATION_EPS));
}

TEST(Quaternion, SlerpHitsEndpointsAndTakesShortWay) {
    Quaternion a = Quaternion::Euler(0, 10, 0);
    Quaternion b = Quaternion::Euler(0, 80, 0);
    EXPECT_TRUE(ApproxEqual(Quaternion::Slerp(a, b, 0.0f), a));
    EXPECT_TRUE(ApproxEqual(Quaternion::Slerp(a, b, 1.0f), b));
    EXPECT_TRUE(ApproxEqual(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0), ROTATION_EPS));
    // t is clamped; the unclamped form extrapolates.
    EXPECT_TRUE(ApproxEqual(Quaternion::Slerp(a, b, 2.0f), b));
    // Twice the 70 degrees from 10 to 80 is 140, so the yaw goes on to 150.
    EXPECT_TRUE(
        ApproxEqual(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 150, 0), ROTATION_EPS));

    // The same target written as -q must not send the blend the long way round through 225.
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    for (float t : {0.25f, 0.5f, 0.75f}) {
        // A quarter of the 70 degree arc gives 10 + 17.5 = 27.5.
        Quaternion expected = Quaternion::Euler(0, 10 + 70 * t, 0);
        EXPECT_TRUE(ApproxEqual(Quaternion::Slerp(a, negB, t), expected, ROTATION_EPS)) << "t " << t;
        // Lerp need not turn at a constant rate, so it is compared by the heading it gives, with
        // 0.02 on a unit vector leaving room for roughly one degree.
        EXPECT_TRUE(ApproxEqual(Quaternion::Lerp(a, negB, t) * Vector3::Forward(),
                                expected * Vector3::Forward(), 0.02f))
            << "lerp t " << t;
    }
    // 350 -> 10 crosses 0, not 180.
    Quaternion mid = Quaternion::Slerp(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0), 0.5f);
    EXPECT_TRUE(ApproxEqual(mid, Quaternion::Identity(), ROTATION_EPS));
}

TEST(Quaternion, InverseUndoesRotation) {
    const Vector3 eulers[] = {{0, 0, 0}, {30, 60, 90}, {-45, 200, 10}, {90, 0, 0}};
    const Vector3 v{1, -2, 3};
    for (Vector3 e : eulers) {
        Quaternion q = Quaternion::Euler(e);
        // Both orders are tried because quaternion products do not commute in general.
        EXPECT_TRUE(ApproxEqual(Quaternion::Inverse(q) * q, Quaternion::Identity(), ROTATION_EPS));
        EXPECT_TRUE(ApproxEqual(q * Quaternion::Inverse(q), Quaternion::Identity(), ROTATION_EPS));
        EXPECT_TRUE(ApproxEqual(Quaternion::Inverse(q) * (q * v), v, ROTATION_EPS));
    }
    // A non-unit quaternion inverts too, not just conjugates.
    Quaternion scaled{0.0f, 2.0f, 0.0f, 2.0f};
    // The squared length is 8, so the inverse is the conjugate over 8, (0, -0.25, 0, 0.25). The
    // bare conjugate would leave a product of (0, 0, 0, 8).
    EXPECT_TRUE(ApproxEqual(scaled * Quaternion::Inverse(scaled), Quaternion::Identity(), ROTATION_EPS));
}

TEST(Quaternion, AngleAndRotateTowards) {
    Quaternion a = Quaternion::Euler(0, 20, 0);
    Quaternion b = Quaternion::Euler(0, 110, 0);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    // Using the signed dot product would report 270 here; the angle has to be that of the shorter
    // arc.
    EXPECT_NEAR(Quaternion::Angle(a, negB), 90.0f, 1e-3f);
    // Small angles keep their precision.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Euler(0, 20.01f, 0)), 0.01f, 1e-3f);

    // Yaw 20 plus a step of 30 gives 50.
    EXPECT_TRUE(
        ApproxEqual(Quaternion::RotateTowards(a, b, 30.0f), Quaternion::Euler(0, 50, 0), ROTATION_EPS));
    // The step of 200 exceeds the 90 that remain, so the target comes back exactly, and callers
    // can detect arrival with ==.
    EXPECT_EQ(Quaternion::RotateTowards(a, b, 200.0f), b);
}

TEST(Quaternion, DegenerateInputsGiveIdentity) {
    EXPECT_EQ(Quaternion(), Quaternion::Identity());
    // No axis means no rotation, whatever the angle; normalizing a zero axis must not bring in
    // NaN.
    EXPECT_EQ(Quaternion::AngleAxis(45.0f, Vector3::Zero()), Quaternion::Identity());
    EXPECT_EQ(Quaternion(0, 0, 0, 0).Normalized(), Quaternion::Identity());
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()), Quaternion::Identity());
    // Turning to face the opposite way is a yaw: the object must not end up upside down.
    Quaternion turn = Quaternion::FromToRotation(Vector3::Forward(), Vector3::Back());
    // Forward alone would not settle it: a half turn about Right also sends Forward to Back, but
    // takes Up to Down. The second check rules that out.
    EXPECT_TRUE(ApproxEqual(turn * Vector3::Forward(), Vector3::Back(), ROTATION_EPS));
    EXPECT_TRUE(ApproxEqual(turn * Vector3::Up(), Vector3::Up(), ROTATION_EPS));
}

TEST(Quaternion, ApproxEqualTreatsNegationAsSameRotation) {
    Quaternion q = Quaternion::Euler(10, 20, 30);
    EXPECT_TRUE(ApproxEqual(q, Quaternion{-q.x, -q.y, -q.z, -q.w}));
    // A single degree of roll has to count as different under the default tolerance.
    EXPECT_FALSE(ApproxEqual(q, Quaternion::Euler(10, 20, 31)));
    // Mixed signs are a different rotation, not a negation.
    EXPECT_FALSE(ApproxEqual(q, Quaternion{-q.x, q.y, q.z, q.w}));
}

}  // namespace
}  // namespace fl
