/*
 * Generates the vertices and triangle indices of the built-in shapes on the CPU. Flat shapes are
 * put together from quads, round ones by sweeping a profile of rings around the Y axis, and the
 * cylinder closes its ends with discs. The helpers append to a mesh and offset their indices by
 * the vertices already there, so parts can be added one after another.
 */
#include "frontend/PrimitiveMeshes.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace fl {
namespace {

// Corners go round the edge, and the quad splits into a, b, c and a, c, d. The four vertices are
// not shared with other quads, which keeps edges sharp under lighting.
void AddQuad(MeshData& mesh, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal) {
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    for (Vector3 p : {a, b, c, d})
        mesh.vertices.push_back({p, normal});
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

MeshData Cube() {
    MeshData mesh;
    const float h = 0.5f;
    AddQuad(mesh, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, Vector3::Up());
    AddQuad(mesh, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, Vector3::Down());
    AddQuad(mesh, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, Vector3::Back());
    AddQuad(mesh, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, Vector3::Forward());
    AddQuad(mesh, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, Vector3::Left());
    AddQuad(mesh, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, Vector3::Right());
    return mesh;
}

// A surface of revolution around Y from a profile of (radius, height, normal radius, normal
// height) rings; consecutive rings are joined by a band of quads.
struct Ring {
    float radius, y, normalRadius, normalY;
};

// With 24 segments each ring gets 25 vertices, the last at the position of the first, so the
// closing quad needs no wrap-around: in ring 0, segment 23 joins vertices 23, 24, 48 and 49.
void AddRevolution(MeshData& mesh, const std::vector<Ring>& rings) {
    const int segments = PrimitiveMeshes::ROUND_SEGMENTS;
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    for (const Ring& ring : rings) {
        for (int s = 0; s <= segments; ++s) {
            const float angle = static_cast<float>(s) / segments * 2.f * Mathf::PI;
            const float c = std::cos(angle), sn = std::sin(angle);
            mesh.vertices.push_back(
                {{ring.radius * c, ring.y, ring.radius * sn},
                 Vector3{ring.normalRadius * c, ring.normalY, ring.normalRadius * sn}.Normalized()});
        }
    }
    const auto stride = static_cast<uint32_t>(segments + 1);
    // Comparing r + 1 avoids size() - 1, which would wrap to a huge number for an empty profile.
    for (uint32_t r = 0; r + 1 < rings.size(); ++r) {
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            const uint32_t a = base + r * stride + s, b = a + 1, c = a + stride, d = c + 1;
            mesh.indices.insert(mesh.indices.end(), {a, c, d, a, d, b});
        }
    }
}

// Rings of a half sphere of `radius` (vertical radius `height`) around y = `centre`, from the
// equator to the pole in the direction `sign`.
void AddCap(std::vector<Ring>& rings, float centre, float height, float sign, bool fromPole) {
    const int steps = PrimitiveMeshes::ROUND_SEGMENTS / 4;
    for (int i = 0; i <= steps; ++i) {
        // Counting down from the pole lets a lower cap end at its equator, so the whole profile
        // keeps rising.
        const int k = fromPole ? steps - i : i;
        const float angle = static_cast<float>(k) / steps * 0.5f * Mathf::PI;  // 0 equator .. pi/2 pole
        const float c = std::cos(angle), s = std::sin(angle);
        // The normal of an ellipse is the position divided by the squared radii: 0.5c / 0.25 is c
        // / 0.5, and likewise s / height for the vertical part. AddRevolution brings it to unit
        // length.
        rings.push_back({0.5f * c, centre + sign * height * s, c / 0.5f, sign * s / height});
    }
}

MeshData Sphere() {
    MeshData mesh;
    std::vector<Ring> rings;
    AddCap(rings, 0.f, 0.5f, -1.f, true);
    rings.pop_back();  // the equator comes again from the upper half
    AddCap(rings, 0.f, 0.5f, 1.f, false);
    AddRevolution(mesh, rings);
    return mesh;
}

MeshData Capsule() {
    // Half the height is the straight middle, a quarter each cap.
    MeshData mesh;
    std::vector<Ring> rings;
    // Both equator rings stay, at y = -0.25 and y = 0.25; the band between them is the straight
    // wall.
    AddCap(rings, -0.25f, 0.25f, -1.f, true);
    AddCap(rings, 0.25f, 0.25f, 1.f, false);
    AddRevolution(mesh, rings);
    return mesh;
}

void AddDisc(MeshData& mesh, float y, float sign) {
    const int segments = PrimitiveMeshes::ROUND_SEGMENTS;
    const auto centre = static_cast<uint32_t>(mesh.vertices.size());
    const Vector3 normal{0.f, sign, 0.f};
    mesh.vertices.push_back({{0.f, y, 0.f}, normal});
    for (int s = 0; s <= segments; ++s) {
        const float angle = static_cast<float>(s) / segments * 2.f * Mathf::PI;
        mesh.vertices.push_back({{0.5f * std::cos(angle), y, 0.5f * std::sin(angle)}, normal});
    }
    // A fan around the centre vertex. The rim repeats its first point at the end, so the last
    // triangle can use centre + 25.
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
        mesh.indices.insert(mesh.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
    }
}

MeshData Cylinder() {
    MeshData mesh;
    // The wall and the discs each have their own rim vertices, because their normals differ there.
    AddRevolution(mesh, {{0.5f, -0.5f, 1.f, 0.f}, {0.5f, 0.5f, 1.f, 0.f}});
    AddDisc(mesh, 0.5f, 1.f);
    AddDisc(mesh, -0.5f, -1.f);
    return mesh;
}

MeshData Plane() {
    MeshData mesh;
    AddQuad(mesh, {-0.5f, 0.f, -0.5f}, {-0.5f, 0.f, 0.5f}, {0.5f, 0.f, 0.5f}, {0.5f, 0.f, -0.5f},
            Vector3::Up());
    return mesh;
}

MeshData Quad() {
    MeshData mesh;
    AddQuad(mesh, {-0.5f, -0.5f, 0.f}, {-0.5f, 0.5f, 0.f}, {0.5f, 0.5f, 0.f}, {0.5f, -0.5f, 0.f},
            Vector3::Back());
    return mesh;
}

}  // namespace

MeshData PrimitiveMeshes::Build(PrimitiveType shape) {
    switch (shape) {
        case PrimitiveType::Cube:
            return Cube();
        case PrimitiveType::Sphere:
            return Sphere();
        case PrimitiveType::Cylinder:
            return Cylinder();
        case PrimitiveType::Capsule:
            return Capsule();
        case PrimitiveType::Plane:
            return Plane();
        case PrimitiveType::Quad:
            return Quad();
    }
    // Reached only by a value outside the cases above.
    return Cube();
}

}  // namespace fl
