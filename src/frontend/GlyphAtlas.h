#pragma once

#include <string>
#include <unordered_map>

#include "frontend/TextureImage.h"

namespace fl {

// The glyphs of the text font baked into one texture with stb_truetype: Latin letters, digits,
// punctuation and the Latin-1 supplement, plus a few signs. Layout advances come from the
// engine's Font (the same file), so drawn text is exactly as wide as the UI measured it.
class GlyphAtlas {
public:
    static constexpr float BAKE_EM = 48.f;  // pixels per em in the atlas
    static constexpr int SIZE = 1024;
    static constexpr char32_t FALLBACK = 0xFFFD;

    // Where a glyph sits in the atlas (u, v from the top-left) and its box around the pen
    // position on the baseline, in ems, y up.
    struct Glyph {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };

    explicit GlyphAtlas(const std::string& fontPath);

    bool IsLoaded() const { return _loaded; }
    // The glyph of a codepoint, the fallback glyph for one the atlas lacks; none for blanks.
    const Glyph* Find(char32_t codepoint) const;
    const TextureImage& Image() const { return _image; }

private:
    std::unordered_map<char32_t, Glyph> _glyphs;
    TextureImage _image;
    bool _loaded = false;
};

}  // namespace fl
