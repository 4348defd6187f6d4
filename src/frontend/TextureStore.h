#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "frontend/TextureImage.h"

namespace fl {

// The textures sprites name, read once each from "<folder>/<name>.png". A texture that cannot be
// read is one log line and a checkered placeholder, drawn wherever that texture is used, so a
// missing atlas shows at once and never stops the game.
class TextureStore {
public:
    static constexpr int PLACEHOLDER_SIZE = 64;

    explicit TextureStore(std::filesystem::path folder);

    // Never none: the texture, or the placeholder under that name.
    const TextureImage& Get(const std::string& name);
    // A 1x1 white texture for untextured images.
    const TextureImage& White() const { return _white; }
    // The placeholder pattern on its own (sprites that resolve to nothing).
    const TextureImage& Placeholder() const { return _placeholder; }

    // Decodes PNG bytes into a premultiplied image; none with `error` set when they are not one.
    static std::unique_ptr<TextureImage> Decode(std::string name, const std::vector<uint8_t>& bytes,
                                                std::string& error);
    static TextureImage MakePlaceholder(std::string name);

private:
    std::filesystem::path _folder;
    std::unordered_map<std::string, std::unique_ptr<TextureImage>> _textures;
    TextureImage _white;
    TextureImage _placeholder;
};

}  // namespace fl
