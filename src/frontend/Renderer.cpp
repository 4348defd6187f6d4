/*
 * Uploads the built-in shapes once, then draws each frame in a fixed order: solid meshes,
 * see-through meshes, world quads, UI quads. Draw has the collector refill the draw list and turns
 * it into GL calls; the helpers leave depth and blend state to Draw and set only programs, buffers
 * and textures. Init must succeed before the first Draw, because it creates the programs, vertex
 * arrays and index ranges the helpers read. Instance, vertex and index buffers grow when a frame
 * needs more and do not shrink.
 */
#include "frontend/Renderer.h"

#include <cstddef>
#include <vector>

#include "frontend/GlApi.h"
#include "frontend/Shaders.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Font.h"

namespace fl {
namespace {

// Late morning sun from behind the viewer's left shoulder; soft sky and warm ground bounce.
constexpr Vector3 LIGHT_DIRECTION{0.35f, -0.85f, 0.4f};
// A face turned to the sun comes out at about its own colour; faces away keep 40-55 % of it.
constexpr float LIGHT_COLOR[3] = {0.46f, 0.45f, 0.42f};
constexpr float SKY_COLOR[3] = {0.54f, 0.56f, 0.60f};
constexpr float GROUND_COLOR[3] = {0.36f, 0.34f, 0.34f};

// Returns 0 with the driver's log in `error` on failure. The failed shader object is deleted here,
// so the caller owns only a non-zero result.
unsigned Compile(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("shader does not compile: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

unsigned Link(const char* vertex, const char* fragment, std::string& error) {
    const unsigned vs = Compile(GL_VERTEX_SHADER, vertex, error);
    // A failed vertex shader skips the fragment one, so `error` keeps the first message and the
    // single test below covers both failures.
    const unsigned fs = vs ? Compile(GL_FRAGMENT_SHADER, fragment, error) : 0;
    if (!fs) {
        if (vs)
            glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL only marks attached shaders for deletion, so they go with the program and need no handle
    // of their own.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("shaders do not link: ") + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// With a buffer bound, GL reads the pointer argument of attribute and draw calls as a byte offset
// into that buffer.
const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

}  // namespace

// _textures and _glyphs have to be declared before _collector in the class, since members are
// built in declaration order and the collector receives both.
Renderer::Renderer(std::filesystem::path textureFolder, SceneCollector::SpriteLookup sprites)
    : _textures(std::move(textureFolder)),
      _glyphs(Font::Default().Path()),
      _collector(_textures, _glyphs, Font::Default(), std::move(sprites)) {}

Renderer::~Renderer() {
    // GL ignores the name 0 in deletes, so this also works after an Init that stopped halfway.
    glDeleteProgram(_meshProgram);
    glDeleteProgram(_quadProgram);
    const GLuint buffers[] = {_meshVertices, _meshIndices, _instanceBuffer, _quadVertices, _quadIndices};
    glDeleteBuffers(5, buffers);
    const GLuint arrays[] = {_meshVao, _quadVao};
    glDeleteVertexArrays(2, arrays);
    // Textures are not tracked one by one: the context they live in goes with the window.
}

bool Renderer::Init(std::string& error) {
    _meshProgram = Link(Shaders::MESH_VERTEX, Shaders::MESH_FRAGMENT, error);
    _quadProgram = _meshProgram ? Link(Shaders::QUAD_VERTEX, Shaders::QUAD_FRAGMENT, error) : 0;
    if (!_quadProgram)
        return false;
    // A uniform the linker dropped gets location -1, which the glUniform calls ignore without an
    // error.
    _meshViewProjection = glGetUniformLocation(_meshProgram, "uViewProjection");
    _lightDirection = glGetUniformLocation(_meshProgram, "uLightDirection");
    _lightColor = glGetUniformLocation(_meshProgram, "uLightColor");
    _skyColor = glGetUniformLocation(_meshProgram, "uSkyColor");
    _groundColor = glGetUniformLocation(_meshProgram, "uGroundColor");
    _quadViewProjection = glGetUniformLocation(_quadProgram, "uViewProjection");
    _quadTexture = glGetUniformLocation(_quadProgram, "uTexture");

    // Every primitive in one vertex and one index buffer, generated once.
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    // The loop index doubles as the enum value, and DrawMeshes looks ranges up by the same number,
    // so SHAPE_COUNT has to match the enum.
    for (int shape = 0; shape < PrimitiveMeshes::SHAPE_COUNT; ++shape) {
        const MeshData mesh = PrimitiveMeshes::Build(static_cast<PrimitiveType>(shape));
        // Each shape numbers its vertices from 0, so its indices are shifted by what is already
        // stored: after 24 vertices, index 2 becomes 26.
        const auto base = static_cast<uint32_t>(vertices.size());
        _ranges[static_cast<size_t>(shape)] = {static_cast<int>(indices.size()),
                                               static_cast<int>(mesh.indices.size())};
        vertices.insert(vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
        for (uint32_t index : mesh.indices)
            indices.push_back(base + index);
    }
    glGenVertexArrays(1, &_meshVao);
    glBindVertexArray(_meshVao);
    glGenBuffers(1, &_meshVertices);
    glBindBuffer(GL_ARRAY_BUFFER, _meshVertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          Offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, normal)));
    glGenBuffers(1, &_meshIndices);
    // The index buffer binding is part of the vertex array, so _meshVao must be bound here; later
    // draws only rebind the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _meshIndices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &_instanceBuffer);
    // An attribute pointer remembers the array buffer bound when it is set, which lets one vertex
    // array mix shape vertices with per-instance data.
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    for (GLuint column = 0; column < 6; ++column) {
        // Four matrix columns, the colour and the scale: six vec4 a instance.
        glEnableVertexAttribArray(2 + column);
        glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), Offset(column * 16));
        // Divisor 1 advances the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(2 + column, 1);
    }
    static_assert(sizeof(MeshInstance) == 24 * sizeof(float), "instance layout is six vec4");

    glGenVertexArrays(1, &_quadVao);
    glBindVertexArray(_quadVao);
    glGenBuffers(1, &_quadVertices);
    glBindBuffer(GL_ARRAY_BUFFER, _quadVertices);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), Offset(offsetof(QuadVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), Offset(offsetof(QuadVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadVertex),
                          Offset(offsetof(QuadVertex, r)));
    glGenBuffers(1, &_quadIndices);
    EnsureQuadIndices(1024);
    glBindVertexArray(0);
    return true;
}

// Every quad uses the same index pattern, so the buffer depends only on the count and is rebuilt
// only on growth. Capacity doubles from 1024: 1500 quads give 2048, that is 12288 indices.
void Renderer::EnsureQuadIndices(size_t quads) {
    if (quads <= _quadIndexCapacity)
        return;
    size_t capacity = _quadIndexCapacity ? _quadIndexCapacity : 1024;
    while (capacity < quads)
        capacity *= 2;
    std::vector<uint32_t> indices(capacity * 6);
    for (uint32_t q = 0; q < capacity; ++q) {
        const uint32_t v = q * 4;
        const uint32_t quad[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
        std::copy(quad, quad + 6, indices.begin() + q * 6);
    }
    // Binding the element buffer alters the current vertex array, so _quadVao has to be the one
    // bound.
    glBindVertexArray(_quadVao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _quadIndices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    _quadIndexCapacity = capacity;
}

// Uploads a texture at its first use and stores the GL name in the image itself. Later calls only
// bind it, so pixels changed after the upload are not seen while glTexture is set.
void Renderer::Bind(const TextureImage& texture) {
    if (!texture.glTexture) {
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width, texture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texture.pixels.data());
        const bool pattern = texture.placeholder;
        if (texture.mipmaps && !pattern)
            glGenerateMipmap(GL_TEXTURE_2D);
        // A mipmap filter needs the generated levels, so this choice has to follow the same
        // conditions as glGenerateMipmap; without the levels the texture is incomplete and samples
        // as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        pattern ? GL_NEAREST : (texture.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, pattern ? GL_NEAREST : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        texture.glTexture = name;
        return;
    }
    glBindTexture(GL_TEXTURE_2D, texture.glTexture);
}

void Renderer::Draw(const Scene& scene, Vector2 framebufferSize) {
    _stats = {};
    _collector.Collect(scene, framebufferSize, _drawList);
    _stats.meshes = _drawList.MeshCount();
    _stats.quads = _drawList.world.QuadCount() + _drawList.ui.QuadCount();

    glViewport(0, 0, static_cast<GLsizei>(framebufferSize.x), static_cast<GLsizei>(framebufferSize.y));
    glClearColor(CLEAR_COLOR.r, CLEAR_COLOR.g, CLEAR_COLOR.b, CLEAR_COLOR.a);
    glClearDepthf(1.f);
    // glClear honours the depth mask, so depth writes have to be on or the old depth would remain.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Both sides are drawn, so the winding of the generated triangles does not decide what is
    // visible.
    glDisable(GL_CULL_FACE);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // every colour is premultiplied

    if (_drawList.hasCamera) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_BLEND);
        DrawMeshes(_drawList.opaque, _drawList.viewProjection);
        // See-through shapes and flat sprites test against the solid world but do not hide
        // each other.
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        DrawMeshes(_drawList.seeThrough, _drawList.viewProjection);
        DrawQuads(_drawList.world, _drawList.viewProjection);
        glDepthMask(GL_TRUE);
    }
    // The UI ignores depth and paints in list order, over the world.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    DrawQuads(_drawList.ui, Matrix4::Orthographic(framebufferSize.x, framebufferSize.y));
    glBindVertexArray(0);
}

void Renderer::DrawMeshes(const std::array<std::vector<MeshInstance>, PrimitiveMeshes::SHAPE_COUNT>& meshes,
                          const Matrix4& viewProjection) {
    size_t total = 0;
    for (const auto& list : meshes)
        total += list.size();
    if (total == 0)
        return;
    glUseProgram(_meshProgram);
    glUniformMatrix4fv(_meshViewProjection, 1, GL_FALSE, viewProjection.m.data());
    const Vector3 light = LIGHT_DIRECTION.Normalized();
    glUniform3f(_lightDirection, light.x, light.y, light.z);
    glUniform3fv(_lightColor, 1, LIGHT_COLOR);
    glUniform3fv(_skyColor, 1, SKY_COLOR);
    glUniform3fv(_groundColor, 1, GROUND_COLOR);
    glBindVertexArray(_meshVao);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    // glBufferData replaces the whole store, so room for all shapes is made before the first
    // upload. Doubling keeps slow growth from reallocating each frame: capacity 100 and 120
    // instances give 200.
    if (total > _instanceCapacity) {
        _instanceCapacity = std::max(total, _instanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity * sizeof(MeshInstance)),
                     nullptr, GL_DYNAMIC_DRAW);
    }
    // All shapes' instances go up in one buffer; each shape's draw starts at its own offset.
    size_t offset = 0;
    for (size_t shape = 0; shape < meshes.size(); ++shape) {
        const auto& list = meshes[shape];
        if (list.empty())
            continue;
        // The second call in a frame overwrites the buffer from the start. GL keeps command order,
        // so the earlier draws still read their own data.
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset * sizeof(MeshInstance)),
                        static_cast<GLsizeiptr>(list.size() * sizeof(MeshInstance)), list.data());
        // ES 3.0 instanced draws take no base instance, so the pointers are moved instead. After 3
        // instances of 96 bytes, the colour (column 4) starts at 288 + 64 = 352.
        for (GLuint column = 0; column < 6; ++column) {
            glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                                  Offset(offset * sizeof(MeshInstance) + column * 16));
        }
        const MeshRange& range = _ranges[shape];
        glDrawElementsInstanced(GL_TRIANGLES, range.indexCount, GL_UNSIGNED_INT,
                                Offset(static_cast<size_t>(range.firstIndex) * sizeof(uint32_t)),
                                static_cast<GLsizei>(list.size()));
        ++_stats.drawCalls;
        offset += list.size();
    }
}

void Renderer::DrawQuads(const QuadList& quads, const Matrix4& viewProjection) {
    if (quads.Batches().empty())
        return;
    glUseProgram(_quadProgram);
    glUniformMatrix4fv(_quadViewProjection, 1, GL_FALSE, viewProjection.m.data());
    glUniform1i(_quadTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    // This may return early without binding anything, hence the explicit bind of _quadVao after
    // it.
    EnsureQuadIndices(quads.QuadCount());
    glBindVertexArray(_quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, _quadVertices);
    const size_t vertices = quads.Vertices().size();
    if (vertices > _quadVertexCapacity) {
        _quadVertexCapacity = std::max(vertices, _quadVertexCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_quadVertexCapacity * sizeof(QuadVertex)),
                     nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices * sizeof(QuadVertex)),
                    quads.Vertices().data());
    // Batches are drawn in list order because later quads blend over earlier ones.
    for (const QuadBatch& batch : quads.Batches()) {
        Bind(*batch.texture);
        // Six indices a quad: a batch starting at quad 10 begins at index 60, byte 240.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_INT,
                       Offset(static_cast<size_t>(batch.firstQuad) * 6 * sizeof(uint32_t)));
        ++_stats.drawCalls;
    }
}

}  // namespace fl
