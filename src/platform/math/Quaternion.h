#pragma once

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"

namespace fl {

// Unit quaternion rotation. Euler angles are degrees applied Z, then X, then Y
// (roll, pitch, yaw), so Euler(x, y, z) == AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward).
struct Quaternion {
    // Default-constructed is the identity, not the all-zero non-rotation.
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // Each angle in [0, 360). At pitch +-90 roll is folded into yaw and reported as 0.
    Vector3 EulerAngles() const;

    // Identity for a zero axis.
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Shortest-arc rotation taking from onto to; identity if either is zero.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    // Rotation whose forward is forward and whose up is as close to up as possible. Identity for a
    // zero forward; a forward parallel to up falls back to the shortest turn from Forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());

    // Spherical interpolation, always the short way round (q and -q are the same rotation).
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalized linear blend, short way round, t clamped: cheaper than Slerp, uneven speed.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees between the two rotations, [0, 180].
    static float Angle(Quaternion a, Quaternion b);
    static constexpr Quaternion Inverse(Quaternion q) {
        float sqrLength = Dot(q, q);
        if (sqrLength == 0.0f)
            return Identity();
        float inv = 1.0f / sqrLength;
        return {-q.x * inv, -q.y * inv, -q.z * inv, q.w * inv};
    }

    // Identity for a zero quaternion, so a bad input still yields a usable rotation.
    Quaternion Normalized() const {
        float length = std::sqrt(Dot(*this, *this));
        if (length < 1e-12f)
            return Identity();
        return {x / length, y / length, z / length, w / length};
    }

    // Exact component equality; q and -q differ here, use ApproxEqual for "same rotation".
    constexpr bool operator==(const Quaternion&) const = default;

    // a * b applies b first, then a.
    constexpr Quaternion operator*(Quaternion b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y - x * b.z + y * b.w + z * b.x,
                w * b.z + x * b.y - y * b.x + z * b.w, w * b.w - x * b.x - y * b.y - z * b.z};
    }
    constexpr Quaternion& operator*=(Quaternion b) { return *this = *this * b; }

    constexpr Vector3 operator*(Vector3 v) const {
        // v + 2w(u x v) + 2u x (u x v), without building the full matrix.
        Vector3 u{x, y, z};
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
};

// True when a and b describe the same rotation, whichever sign each carries.
inline bool ApproxEqual(Quaternion a, Quaternion b, float eps = 1e-5f) {
    bool same = Mathf::Abs(a.x - b.x) <= eps && Mathf::Abs(a.y - b.y) <= eps &&
                Mathf::Abs(a.z - b.z) <= eps && Mathf::Abs(a.w - b.w) <= eps;
    bool opposite = Mathf::Abs(a.x + b.x) <= eps && Mathf::Abs(a.y + b.y) <= eps &&
                    Mathf::Abs(a.z + b.z) <= eps && Mathf::Abs(a.w + b.w) <= eps;
    return same || opposite;
}

}  // namespace fl
