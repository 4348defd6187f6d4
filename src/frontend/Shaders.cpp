/*
 * GLSL ES 3.00 sources in two vertex and fragment pairs: one lights instanced meshes, the other
 * draws textured, tinted quads. Within a pair the `out` and `in` variables must keep matching
 * names and types, or the program won't link. Attribute locations are fixed here, so vertex
 * buffers must use the same numbers. Each string opens directly with `#version`, which has to be
 * on the first line.
 */
#include "frontend/Shaders.h"

namespace fl {

// The model matrix already applies the scale once, so the normal is divided by its square. With
// scale (2, 1, 1), normal (1, 1, 0) becomes (0.25, 1, 0), then (0.5, 1, 0) before rotation. The
// 1e-6 floor avoids dividing by zero on a flattened axis.
const char* const Shaders::MESH_VERTEX = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aScale;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
out vec3 vWorld;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // The model is rotation times scale, so rotation times (n / scale) is the true normal.
    vec3 s = max(abs(aScale.xyz), vec3(1e-6));
    vNormal = mat3(model) * (aNormal / (s * s));
    vColor = aColor;
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
)";

// uLightDirection points the way the light travels, hence the minus. The ambient weight is 1 for a
// normal facing up (sky), 0 facing down (ground) and 0.5 sideways. Colour is multiplied by alpha
// last, giving premultiplied output.
const char* const Shaders::MESH_FRAGMENT = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float sun = max(dot(n, -uLightDirection), 0.0);
    vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
    vec3 lit = vColor.rgb * (ambient + uLightColor * sun);
    fragColor = vec4(lit * vColor.a, vColor.a);
}
)";

// There is no per-quad matrix: corners must arrive already placed in the space uViewProjection
// expects.
const char* const Shaders::QUAD_VERTEX = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Texel and tint are multiplied channel by channel, so the tint must be premultiplied too:
// half-transparent red is (0.5, 0, 0, 0.5).
const char* const Shaders::QUAD_FRAGMENT = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace fl
