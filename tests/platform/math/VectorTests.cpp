/*
 * Pins arithmetic, interpolation and geometry of Vector3, the matching behaviour of Vector2, and
 * the unit direction of Ray. Exact comparison is used where the inputs leave no rounding or where
 * a result must land on a given value, and ApproxEqual where a square root or division may round.
 */
#include "platform/math/Vector3.h"

#include <gtest/gtest.h>

#include "platform/math/MathPrinters.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"

namespace fl {
namespace {

TEST(Vector3, ArithmeticAndConversions) {
    Vector3 a{1, 2, 3};
    Vector3 b{4, -5, 6};
    EXPECT_EQ(a + b, Vector3(5, -3, 9));
    EXPECT_EQ(a - b, Vector3(-3, 7, -3));
    EXPECT_EQ(a * 2.0f, Vector3(2, 4, 6));
    EXPECT_EQ(2.0f * a, a * 2.0f);
    EXPECT_EQ(b / 2.0f, Vector3(2, -2.5f, 3));
    EXPECT_EQ(-a, Vector3(-1, -2, -3));
    // Each compound operator must change c in place: (a + b - a) * 3 leaves three times b.
    Vector3 c = a;
    c += b;
    c -= a;
    c *= 3.0f;
    EXPECT_EQ(c, b * 3.0f);
    // The comparison operators are strict, so 3 and 3.0001 differ; tolerance belongs to
    // ApproxEqual.
    EXPECT_NE(a, Vector3(1, 2, 3.0001f));
    EXPECT_EQ(Vector3::Scale(a, b), Vector3(4, -10, 18));

    // The conversion from Vector2 is implicit and fills z with 0, while the way back drops z.
    Vector3 fromFlat = Vector2{7, 8};
    EXPECT_EQ(fromFlat, Vector3(7, 8, 0));
    EXPECT_EQ(a.ToVector2(), Vector2(1, 2));
}

TEST(Vector3, LeftHandedBasis) {
    // These three follow one cycle of the axes; swapping the operands of a cross product would
    // negate it.
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    EXPECT_EQ(Vector3::Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up());
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
    EXPECT_EQ(Vector3::Dot({1, 2, 3}, {4, 5, 6}), 32.0f);
}

TEST(Vector3, LengthsAndNormalizing) {
    Vector3 v{3, 4, 12};
    // 9 + 16 + 144 = 169, the square of 13.
    EXPECT_EQ(v.SqrMagnitude(), 169.0f);
    EXPECT_FLOAT_EQ(v.Magnitude(), 13.0f);
    EXPECT_TRUE(ApproxEqual(v.Normalized(), v / 13.0f));
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {4, 5, 1}), 5.0f);
    // Too short to have a direction: zero, never NaN.
    EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());
    EXPECT_EQ(Vector3(1e-7f, 0, 0).Normalized(), Vector3::Zero());
    // A length of 13 is under the limit of 26, so v is returned untouched; 6.5 is half of 13, so
    // the next call halves it.
    EXPECT_EQ(Vector3::ClampMagnitude(v, 26.0f), v);
    EXPECT_TRUE(ApproxEqual(Vector3::ClampMagnitude(v, 6.5f), v * 0.5f));
}

TEST(Vector3, LerpAndMoveTowards) {
    Vector3 a{0, 0, 0};
    Vector3 b{10, -20, 30};
    EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), Vector3(5, -10, 15));
    EXPECT_EQ(Vector3::Lerp(a, b, 1.5f), b);
    EXPECT_EQ(Vector3::Lerp(a, b, -1.0f), a);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 1.5f), Vector3(15, -30, 45));

    Vector3 target{3, 4, 0};
    // The target is 5 away, so a step of 2.5 covers half.
    EXPECT_TRUE(ApproxEqual(Vector3::MoveTowards(a, target, 2.5f), Vector3(1.5f, 2, 0)));
    // Lands exactly rather than overshooting, so callers can test arrival with ==.
    EXPECT_EQ(Vector3::MoveTowards(a, target, 5.0f), target);
    EXPECT_EQ(Vector3::MoveTowards(Vector3(3, 4, 0.000001f), target, 1.0f), target);
    // A negative step moves away from the target: 5 units opposite to (3, 4, 0).
    EXPECT_TRUE(ApproxEqual(Vector3::MoveTowards(a, target, -5.0f), -target));
}

TEST(Vector3, AngleAndProject) {
    struct Case {
        Vector3 from;
        Vector3 to;
        float degrees;
    };
    // Lengths must not matter, hence 1 against 5. A zero vector has no angle and reports 0.
    const Case cases[] = {{Vector3::Forward(), Vector3::Right(), 90.0f},
                          {Vector3::Forward(), Vector3::Back(), 180.0f},
                          {{1, 0, 0}, {5, 0, 0}, 0.0f},
                          {{1, 1, 0}, {1, 0, 0}, 45.0f},
                          {Vector3::Zero(), Vector3::Up(), 0.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.degrees, 1e-3f);

    // The dot product 8 over the squared length 4 gives a factor of 2, and 2 * (0, 2, 0) is (0, 4,
    // 0), so the axis need not be of unit length.
    EXPECT_TRUE(ApproxEqual(Vector3::Project({3, 4, 5}, {0, 2, 0}), Vector3(0, 4, 0)));
    EXPECT_EQ(Vector3::Project({3, 4, 5}, Vector3::Zero()), Vector3::Zero());
    EXPECT_TRUE(ApproxEqual(Vector3::ProjectOnPlane({3, 4, 5}, Vector3::Up()), Vector3(3, 0, 5)));
}

TEST(Vector2, MatchesVector3Semantics) {
    Vector2 a{3, 4};
    EXPECT_EQ(a + Vector2::One(), Vector2(4, 5));
    EXPECT_EQ(-a * 2.0f, Vector2(-6, -8));
    EXPECT_EQ(Vector2::Dot(a, {2, -1}), 2.0f);
    EXPECT_FLOAT_EQ(a.Magnitude(), 5.0f);
    EXPECT_TRUE(ApproxEqual(a.Normalized(), Vector2(0.6f, 0.8f)));
    EXPECT_EQ(Vector2::Zero().Normalized(), Vector2::Zero());
    EXPECT_FLOAT_EQ(Vector2::Distance(Vector2::Zero(), a), 5.0f);
    // As with Vector3, t is clamped to 1 here, while the unclamped form goes on to twice a.
    EXPECT_EQ(Vector2::Lerp(Vector2::Zero(), a, 2.0f), a);
    EXPECT_EQ(Vector2::LerpUnclamped(Vector2::Zero(), a, 2.0f), Vector2(6, 8));
}

TEST(Ray, DirectionIsUnitSoDistancesAreWorldUnits) {
    Ray ray{{1, 2, 3}, {0, 0, 10}};
    EXPECT_EQ(ray.direction, Vector3::Forward());
    // With the length of 10 left in the direction, this point would be at z = 3 + 40 = 43.
    EXPECT_TRUE(ApproxEqual(ray.GetPoint(4.0f), Vector3(1, 2, 7)));
}

}  // namespace
}  // namespace fl
