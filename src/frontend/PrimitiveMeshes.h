#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/render/MeshRenderer.h"

namespace fl {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // triangles
};

// The built-in shapes, each fitting the unit box centred on the origin (-0.5 .. 0.5 on every
// axis), so a MeshRenderer's size is the scale that gives it its extent. Planes lie in XZ facing
// up; quads lie in XY facing -Z, towards a camera looking along +Z.
class PrimitiveMeshes {
public:
    static constexpr int SHAPE_COUNT = 6;
    static constexpr int ROUND_SEGMENTS = 24;

    static MeshData Build(PrimitiveType shape);
};

}  // namespace fl
