/*
 * Builds the 4x4 transforms that place objects, look through a camera and project to clip space,
 * and combines them by multiplication. Points are column vectors, so the right-hand matrix of a
 * product acts first: Perspective * View takes a world point to camera space and then to clip
 * space.
 */
#include "frontend/Matrix4.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace fl {

Matrix4 Matrix4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    // Each rotated, scaled axis fills one column, with the position in the last.
    const Vector3 x = rotation * Vector3::Right() * scale.x;
    const Vector3 y = rotation * Vector3::Up() * scale.y;
    const Vector3 z = rotation * Vector3::Forward() * scale.z;
    Matrix4 r;
    r.m = {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, position.x, position.y, position.z, 1};
    return r;
}

Matrix4 Matrix4::View(Vector3 position, Quaternion rotation) {
    // The inverse of a rotation and translation: the rotation's transpose, then the moved origin.
    const Vector3 x = rotation * Vector3::Right();
    const Vector3 y = rotation * Vector3::Up();
    const Vector3 z = rotation * Vector3::Forward();
    Matrix4 r;
    // With no rotation and a camera at (0, 0, -10), the last entry of the z row is 10, so the
    // world origin lies 10 in front.
    r.m = {x.x,
           y.x,
           z.x,
           0,
           x.y,
           y.y,
           z.y,
           0,
           x.z,
           y.z,
           z.z,
           0,
           -Vector3::Dot(x, position),
           -Vector3::Dot(y, position),
           -Vector3::Dot(z, position),
           1};
    return r;
}

Matrix4 Matrix4::Perspective(float fieldOfView, float aspect, float nearClip, float farClip) {
    const float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::DEG2RAD);
    Matrix4 r;
    r.m.fill(0.f);
    r.At(0, 0) = 1.f / (tanHalf * aspect);
    r.At(1, 1) = 1.f / tanHalf;
    // Camera-space z runs forward, so w is +z and depth grows from the near plane (-1) to far (+1).
    r.At(2, 2) = (farClip + nearClip) / (farClip - nearClip);
    // With near 1 and far 3 the z row is 2z - 3: z = 1 gives -1 over w = 1, and z = 3 gives 3 over
    // w = 3, which is 1.
    r.At(2, 3) = -2.f * farClip * nearClip / (farClip - nearClip);
    r.At(3, 2) = 1.f;
    return r;
}

Matrix4 Matrix4::Orthographic(float width, float height) {
    Matrix4 r;
    // The other entries stay those of the identity, so w remains 1. For width 800, x = 0 maps to
    // -1 and x = 800 to 1.
    r.At(0, 0) = 2.f / width;
    r.At(1, 1) = 2.f / height;
    r.At(2, 2) = -1.f;
    r.At(0, 3) = -1.f;
    r.At(1, 3) = -1.f;
    return r;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0.f;
            for (int k = 0; k < 4; ++k)
                sum += At(row, k) * o.At(k, column);
            r.At(row, column) = sum;
        }
    }
    return r;
}

Vector3 Matrix4::MultiplyPoint(Vector3 p) const {
    const float x = At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3);
    const float y = At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3);
    const float z = At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3);
    const float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
    return {x / w, y / w, z / w};
}

}  // namespace fl
