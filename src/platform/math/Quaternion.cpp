#include "platform/math/Quaternion.h"

#include <cmath>

namespace fl {

namespace {

// Brings an angle into [0, 360); float noise just under 360 reads as 0 so that an upright
// object reports 0 rather than 359.99997.
float NormalizeDegrees(double degrees) {
    double wrapped = degrees - std::floor(degrees / 360.0) * 360.0;
    if (wrapped < 0.0 || wrapped > 360.0 - 1e-4)
        wrapped = 0.0;
    return static_cast<float>(wrapped);
}

Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    // Columns of the rotation matrix are the rotated axes; Shepperd's method picks the
    // largest diagonal term to divide by so no branch loses precision.
    float m00 = right.x, m01 = up.x, m02 = forward.x;
    float m10 = right.y, m11 = up.y, m12 = forward.y;
    float m20 = right.z, m21 = up.z, m22 = forward.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    return AngleAxis(y, Vector3::Up()) * AngleAxis(x, Vector3::Right()) * AngleAxis(z, Vector3::Forward());
}

Vector3 Quaternion::EulerAngles() const {
    // Work in double: near pitch +-90 the yaw and roll terms are tiny differences of floats.
    double qx = x, qy = y, qz = z, qw = w;
    double length = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (length < 1e-12)
        return Vector3::Zero();
    qx /= length, qy /= length, qz /= length, qw /= length;

    // The rotation-matrix entries that R = Ry * Rx * Rz pins down.
    double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    double m02 = 2.0 * (qx * qz + qw * qy);
    double m10 = 2.0 * (qx * qy + qw * qz);
    double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    double m12 = 2.0 * (qy * qz - qw * qx);
    double m20 = 2.0 * (qx * qz - qw * qy);
    double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);

    // m12 = -sin(pitch), (m10, m11) = cos(pitch) * (sin roll, cos roll).
    double cosPitch = std::hypot(m10, m11);
    double pitch = std::atan2(-m12, cosPitch);
    double yaw;
    double roll;
    if (cosPitch > 1e-3) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // Gimbal lock: yaw and roll turn about the same axis, only their sum or difference is
        // defined. Put it all in yaw.
        yaw = std::atan2(-m20, m00);
        roll = 0.0;
    }
    constexpr double TO_DEGREES = 180.0 / 3.14159265358979323846;
    return {NormalizeDegrees(pitch * TO_DEGREES), NormalizeDegrees(yaw * TO_DEGREES),
            NormalizeDegrees(roll * TO_DEGREES)};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 unit = axis.Normalized();
    if (unit == Vector3::Zero())
        return Identity();
    float half = degrees * Mathf::DEG2RAD * 0.5f;
    float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 f = from.Normalized();
    Vector3 t = to.Normalized();
    if (f == Vector3::Zero() || t == Vector3::Zero())
        return Identity();
    float d = Vector3::Dot(f, t);
    if (d < -1.0f + 1e-6f) {
        // Opposite directions: any perpendicular axis works; prefer turning about Up so a
        // level forward flips around without going upside down.
        Vector3 axis = Vector3::ProjectOnPlane(Vector3::Up(), f);
        if (axis.SqrMagnitude() < 1e-6f)
            axis = Vector3::ProjectOnPlane(Vector3::Right(), f);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(f, t);
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f == Vector3::Zero())
        return Identity();
    Vector3 right = Vector3::Cross(up.Normalized(), f);
    if (right.SqrMagnitude() < 1e-10f)
        return FromToRotation(Vector3::Forward(), f);
    right = right.Normalized();
    return FromBasis(right, Vector3::Cross(f, right), f);
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosine = Dot(a, b);
    if (cosine < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    float wa;
    float wb;
    if (cosine > 0.9995f) {
        // Nearly the same rotation: sin(theta) underflows, a normalized lerp is exact enough.
        wa = 1.0f - t;
        wb = t;
    } else {
        float theta = std::acos(cosine);
        float sinTheta = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Quaternion{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w}
        .Normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    float wa = 1.0f - t;
    float wb = t * sign;
    return Quaternion{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w}
        .Normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // Angle of the relative rotation via atan2: acos of a dot near 1 loses most float bits.
    Quaternion d = Inverse(a.Normalized()) * b.Normalized();
    float vectorLength = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return 2.0f * std::atan2(vectorLength, Mathf::Abs(d.w)) * Mathf::RAD2DEG;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    // Land on to exactly rather than on a slerp result a rounding error away from it.
    if (angle <= maxDegrees)
        return to;
    return SlerpUnclamped(from, to, maxDegrees / angle);
}

}  // namespace fl
