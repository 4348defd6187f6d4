#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "frontend/Matrix4.h"
#include "frontend/PrimitiveMeshes.h"
#include "frontend/TextureImage.h"

namespace fl {

// One corner of a textured, tinted quad. The colour is premultiplied by its alpha.
struct QuadVertex {
    float x, y, z;
    float u, v;
    uint8_t r, g, b, a;
};

// One placed primitive: its pose with the mesh's size folded in, its colour, and its scale
// (normals need the inverse of it).
struct MeshInstance {
    Matrix4 model;
    float r, g, b, a;
    float scaleX, scaleY, scaleZ, unused;
};

// A run of quads that share a texture: one draw call.
struct QuadBatch {
    const TextureImage* texture = nullptr;
    uint32_t firstQuad = 0;
    uint32_t quadCount = 0;
};

// Quads in drawing order, batched by texture as they come.
class QuadList {
public:
    void Clear() {
        _vertices.clear();
        _batches.clear();
    }
    // Corners in order bottom-left, top-left, top-right, bottom-right; uv likewise.
    void Add(const TextureImage& texture, const std::array<Vector3, 4>& corners, float u0, float v0, float u1,
             float v1, const std::array<uint8_t, 4>& color);

    const std::vector<QuadVertex>& Vertices() const { return _vertices; }
    const std::vector<QuadBatch>& Batches() const { return _batches; }
    size_t QuadCount() const { return _vertices.size() / 4; }

private:
    std::vector<QuadVertex> _vertices;
    std::vector<QuadBatch> _batches;
};

// Everything one frame draws, gathered from the scene before any GL call: meshes by shape
// (opaque first, see-through after), world sprites and text, then the UI.
struct DrawList {
    bool hasCamera = false;
    Matrix4 viewProjection;
    Vector3 cameraForward{0.f, 0.f, 1.f};
    std::array<std::vector<MeshInstance>, PrimitiveMeshes::SHAPE_COUNT> opaque;
    std::array<std::vector<MeshInstance>, PrimitiveMeshes::SHAPE_COUNT> seeThrough;
    QuadList world;
    QuadList ui;

    void Clear();
    size_t MeshCount() const;
};

}  // namespace fl
