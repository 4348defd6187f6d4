/*
 * A 2D float vector with arithmetic, interpolation, stepping and both exact and tolerant
 * comparison. Dot feeds SqrMagnitude, which feeds Magnitude, which Normalized and Distance use.
 * Members that need a square root are not constexpr; the other members are.
 */
#pragma once

#include <cmath>

#include "platform/math/Mathf.h"

namespace fl {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    // Below this length a vector has no usable direction.
    static constexpr float NORMALIZE_EPSILON = 1e-5f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // s must be non-zero for a finite result; Normalized tests the length before it divides.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr Vector2& operator/=(float s) { return *this = *this / s; }
    // Exact; use ApproxEqual for computed values.
    constexpr bool operator==(const Vector2&) const = default;

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    constexpr float SqrMagnitude() const { return Dot(*this, *this); }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }

    // Zero for a vector too short to have a direction.
    Vector2 Normalized() const {
        float length = Magnitude();
        return length > NORMALIZE_EPSILON ? *this / length : Zero();
    }

    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // A t outside [0, 1] extrapolates: from (0, 0) to (10, 0), t = 1.5 gives (15, 0).
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

    // Moves maxDelta along the line to target: from (0, 0) to (3, 4) with maxDelta 2 the distance
    // is 5 and the result (1.2, 1.6). A negative maxDelta moves away from target.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
        Vector2 toTarget = target - current;
        float sqrDistance = toTarget.SqrMagnitude();
        // The zero test keeps 0 / 0 out of the division below. The sign test is needed because
        // squaring would turn a negative maxDelta into a reach.
        if (sqrDistance == 0.0f || (maxDelta >= 0.0f && sqrDistance <= maxDelta * maxDelta))
            return target;
        return current + toTarget / std::sqrt(sqrDistance) * maxDelta;
    }
};

constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

// The tolerance is absolute and per component, so it does not grow with large coordinates.
inline bool ApproxEqual(Vector2 a, Vector2 b, float eps = 1e-5f) {
    return Mathf::Abs(a.x - b.x) <= eps && Mathf::Abs(a.y - b.y) <= eps;
}

}  // namespace fl
