#pragma once

namespace fl {

// GLSL ES 3.00 sources, shared by OpenGL ES 3 and WebGL 2.
struct Shaders {
    // Instanced primitives: per-instance pose, colour and scale; one light from the sun plus a
    // sky-and-ground ambient so every face of a shape reads.
    static const char* const MESH_VERTEX;
    static const char* const MESH_FRAGMENT;
    // Textured, tinted quads with premultiplied colours (sprites, text, UI).
    static const char* const QUAD_VERTEX;
    static const char* const QUAD_FRAGMENT;
};

}  // namespace fl
