/*
 * Loads PNG files by name, decodes them to premultiplied RGBA and caches the result for the life
 * of the store. Get looks in the cache first, then reads the file and passes its bytes to Decode;
 * when either step fails, it caches a checkered image under that name instead. The PNG decoder is
 * compiled into this source file with its own file access disabled, so it only ever sees bytes in
 * memory.
 */
#include "frontend/TextureStore.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/io/Log.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace fl {

// Four bytes a pixel, row by row: in an image 64 wide, (1, 2) starts at byte (2 * 64 + 1) * 4 =
// 516. The image must be at least 1x1, since clamping needs an upper bound of 0 or more.
const uint8_t* TextureImage::Pixel(int x, int y) const {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    return pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
}

TextureStore::TextureStore(std::filesystem::path folder)
    : _folder(std::move(folder)), _placeholder(MakePlaceholder("placeholder")) {
    // White multiplied by a tint leaves the tint unchanged, so untextured quads can share the
    // textured shader.
    _white.name = "white";
    _white.width = _white.height = 1;
    _white.pixels = {255, 255, 255, 255};
    _white.mipmaps = false;
}

TextureImage TextureStore::MakePlaceholder(std::string name) {
    // Magenta and white squares: nothing the game draws on purpose looks like it.
    TextureImage image;
    image.name = std::move(name);
    image.width = image.height = PLACEHOLDER_SIZE;
    image.placeholder = true;
    image.pixels.resize(static_cast<size_t>(PLACEHOLDER_SIZE * PLACEHOLDER_SIZE * 4));
    for (int y = 0; y < PLACEHOLDER_SIZE; ++y) {
        for (int x = 0; x < PLACEHOLDER_SIZE; ++x) {
            // Squares are 16 pixels wide: (0, 0) sums to 0 and is magenta, (16, 0) sums to 1 and
            // is white, (16, 16) sums to 2 and is magenta again.
            const bool magenta = ((x / 16) + (y / 16)) % 2 == 0;
            uint8_t* p = image.pixels.data() + (y * PLACEHOLDER_SIZE + x) * 4;
            p[0] = 255;
            p[1] = magenta ? 0 : 255;
            p[2] = 255;
            p[3] = 255;
        }
    }
    return image;
}

std::unique_ptr<TextureImage> TextureStore::Decode(std::string name, const std::vector<uint8_t>& bytes,
                                                   std::string& error) {
    int width = 0, height = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file stores, so the size and stride below hold for
    // greyscale and RGB images too.
    stbi_uc* data = bytes.empty() ? nullptr
                                  : stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()),
                                                          &width, &height, &channels, 4);
    if (!data) {
        error = bytes.empty() ? "the file is empty" : stbi_failure_reason();
        return nullptr;
    }
    auto image = std::make_unique<TextureImage>();
    image->name = std::move(name);
    image->width = width;
    image->height = height;
    // The pixels are copied so that the decoder's buffer can be released right away.
    image->pixels.assign(data, data + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(data);
    // Adding 127 rounds to nearest: 100 at alpha 129 is 12900 / 255 = 50.6 and becomes 51. Alpha
    // 255 keeps a colour as it is, alpha 0 turns it black.
    for (size_t i = 0; i < image->pixels.size(); i += 4) {
        const unsigned alpha = image->pixels[i + 3];
        for (size_t c = 0; c < 3; ++c)
            image->pixels[i + c] = static_cast<uint8_t>((image->pixels[i + c] * alpha + 127) / 255);
    }
    return image;
}

const TextureImage& TextureStore::Get(const std::string& name) {
    if (auto found = _textures.find(name); found != _textures.end())
        return *found->second;
    const std::filesystem::path path = _folder / (name + ".png");
    std::ifstream file(path, std::ios::binary);
    std::vector<uint8_t> bytes;
    if (file)
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // This text is reported when the file does not open; Decode replaces it when the bytes are at
    // fault.
    std::string error = "it cannot be read";
    std::unique_ptr<TextureImage> image = file ? Decode(name, bytes, error) : nullptr;
    if (!image) {
        Log::Warning("Texture '" + name + "' (" + path.string() + "): " + error + "; drawing a placeholder");
        // The placeholder is cached like a real texture, so a bad name is read and logged once and
        // not retried.
        image = std::make_unique<TextureImage>(MakePlaceholder(name));
    }
    // Each image has its own heap allocation, so returned references survive later insertions.
    return *_textures.emplace(name, std::move(image)).first->second;
}

}  // namespace fl
