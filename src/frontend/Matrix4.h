#pragma once

#include <array>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace fl {

// A 4x4 matrix in column-major order, the layout GL uniforms and vertex attributes take.
struct Matrix4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& At(int row, int column) { return m[static_cast<size_t>(column * 4 + row)]; }
    float At(int row, int column) const { return m[static_cast<size_t>(column * 4 + row)]; }

    static Matrix4 Identity() { return {}; }
    // Translation, then rotation, then scale: a scene object's pose.
    static Matrix4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // World to camera space for a camera at `position` turned by `rotation` (+Z forward).
    static Matrix4 View(Vector3 position, Quaternion rotation);
    // The engine camera's perspective: camera-space +Z forward, vertical field of view in degrees.
    static Matrix4 Perspective(float fieldOfView, float aspect, float nearClip, float farClip);
    // Pixels with the origin at the bottom-left, as the Screen reports them.
    static Matrix4 Orthographic(float width, float height);

    Matrix4 operator*(const Matrix4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;  // with the perspective divide
};

}  // namespace fl
