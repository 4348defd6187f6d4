/*
 * Collects textured quads into vertices and draw batches, and resets or counts what a frame has
 * gathered. Each Add writes four vertices and either extends the last batch or opens a new one.
 */
#include "frontend/DrawList.h"

namespace fl {

void QuadList::Add(const TextureImage& texture, const std::array<Vector3, 4>& corners, float u0, float v0,
                   float u1, float v1, const std::array<uint8_t, 4>& color) {
    // Only the last batch is compared, which keeps the drawing order: textures A, A, B, A make
    // three batches, starting at quads 0, 2 and 3.
    if (_batches.empty() || _batches.back().texture != &texture) {
        _batches.push_back({&texture, static_cast<uint32_t>(QuadCount()), 0});
    }
    ++_batches.back().quadCount;
    const float us[4] = {u0, u0, u1, u1};
    const float vs[4] = {v1, v0, v0, v1};  // v grows down the image: the bottom corners take v1
    for (size_t i = 0; i < 4; ++i) {
        _vertices.push_back(
            {corners[i].x, corners[i].y, corners[i].z, us[i], vs[i], color[0], color[1], color[2], color[3]});
    }
}

void DrawList::Clear() {
    hasCamera = false;
    for (auto& list : opaque)
        list.clear();
    for (auto& list : seeThrough)
        list.clear();
    world.Clear();
    ui.Clear();
}

size_t DrawList::MeshCount() const {
    size_t count = 0;
    for (const auto& list : opaque)
        count += list.size();
    for (const auto& list : seeThrough)
        count += list.size();
    return count;
}

}  // namespace fl
