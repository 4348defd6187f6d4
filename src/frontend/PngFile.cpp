/*
 * Checks that a pixel buffer covers the stated image size and hands it to stb_image_write, whose
 * implementation is compiled in here with static linkage.
 */
#include "frontend/PngFile.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace fl {

bool WritePng(const std::string& path, const std::vector<unsigned char>& rgba, int width, int height) {
    // Widening before the multiplication keeps the product from overflowing int; bytes beyond the
    // needed size are ignored.
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return false;
    return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace fl
