#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fl {

// One texture's pixels on the CPU side: RGBA, 8 bits a channel, premultiplied by alpha (so
// filtered edges blend without dark fringes), rows from the top of the image down. The renderer
// uploads it on first use and keeps the GL name here.
struct TextureImage {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    bool placeholder = false;  // drawn in place of a file that could not be read
    bool mipmaps = true;
    mutable unsigned glTexture = 0;

    // Premultiplied RGBA of the pixel at (x, y) from the top-left, clamped to the image.
    const uint8_t* Pixel(int x, int y) const;
};

}  // namespace fl
