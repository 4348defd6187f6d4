#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "frontend/DrawList.h"
#include "frontend/GlyphAtlas.h"
#include "frontend/PrimitiveMeshes.h"
#include "frontend/SceneCollector.h"
#include "frontend/TextureStore.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace fl {

class Scene;

// Draws a running scene with OpenGL ES 3.0 (WebGL 2 in the browser): the world through the game
// camera, then the UI. Meshes are generated once; primitives of one shape are one instanced draw,
// quads one draw per texture run. Buffers grow to the busiest frame and are then reused, so a warm
// frame allocates nothing. Needs a current GL context for its whole life.
class Renderer {
public:
    struct Stats {
        int drawCalls = 0;
        size_t meshes = 0;
        size_t quads = 0;
    };

    // `textureFolder` holds "<texture>.png" for every texture sprites name.
    Renderer(std::filesystem::path textureFolder, SceneCollector::SpriteLookup sprites);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // False, with `error`, when shaders do not build (a context below GLSL ES 3.00).
    bool Init(std::string& error);

    // Draws the scene into the current framebuffer of `framebufferSize` pixels.
    void Draw(const Scene& scene, Vector2 framebufferSize);
    const Stats& LastStats() const { return _stats; }
    const DrawList& LastDrawList() const { return _drawList; }
    TextureStore& Textures() { return _textures; }

    // The background where nothing is drawn.
    static constexpr Color CLEAR_COLOR{0.74f, 0.86f, 0.90f, 1.f};

private:
    struct MeshRange {
        int firstIndex = 0;
        int indexCount = 0;
    };

    void DrawMeshes(const std::array<std::vector<MeshInstance>, PrimitiveMeshes::SHAPE_COUNT>& meshes,
                    const Matrix4& viewProjection);
    void DrawQuads(const QuadList& quads, const Matrix4& viewProjection);
    void Bind(const TextureImage& texture);
    void EnsureQuadIndices(size_t quads);

    TextureStore _textures;
    GlyphAtlas _glyphs;
    SceneCollector _collector;
    DrawList _drawList;
    Stats _stats;

    unsigned _meshProgram = 0;
    unsigned _quadProgram = 0;
    int _meshViewProjection = -1, _lightDirection = -1, _lightColor = -1, _skyColor = -1, _groundColor = -1;
    int _quadViewProjection = -1, _quadTexture = -1;
    unsigned _meshVao = 0, _meshVertices = 0, _meshIndices = 0, _instanceBuffer = 0;
    size_t _instanceCapacity = 0;
    unsigned _quadVao = 0, _quadVertices = 0, _quadIndices = 0;
    size_t _quadVertexCapacity = 0;
    size_t _quadIndexCapacity = 0;  // in quads
    std::array<MeshRange, PrimitiveMeshes::SHAPE_COUNT> _ranges{};
};

}  // namespace fl
