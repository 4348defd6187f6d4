/*
 * Rasterises a fixed set of characters from a font file into one square texture and looks them up
 * by codepoint. The constructor does all the baking: it maps the file, packs the spans, turns the
 * packed boxes into Glyph records and copies the coverage into the image. After an early return
 * the image stays fully transparent, no glyph is stored and Find gives null for every codepoint.
 */
#include "frontend/GlyphAtlas.h"

#include <string>
#include <vector>

#include "platform/io/Json.h"
#include "platform/io/Log.h"
#include "platform/io/MappedFile.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#include <stb/stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace fl {
namespace {

// A run of codepoints from first on: {32, 95} covers 32 to 126.
struct Span {
    int first;
    int count;
};
// ASCII, Latin-1, the Russian alphabet (with Ё and ё), and the dashes, quotes, ellipsis,
// bullet, euro and the replacement sign.
constexpr Span SPANS[] = {{32, 95},     {160, 96},   {0x401, 1},  {0x410, 64},  {0x451, 1},
                          {0x2013, 2},  {0x2018, 2}, {0x201C, 2}, {0x2022, 1},  {0x2026, 1},
                          {0x20AC, 1},  {0x2713, 1}, {0xFFFD, 1}};

}  // namespace

GlyphAtlas::GlyphAtlas(const std::string& fontPath) {
    _image.name = "glyphs";
    _image.width = _image.height = SIZE;
    _image.pixels.assign(static_cast<size_t>(SIZE * SIZE * 4), 0);

    std::string readError;
    const MappedFile file = MappedFile::Open(fontPath, MAX_READ_BYTES, readError);
    const unsigned char* data = file.Data();
    if (file.Empty() || stbtt_GetFontOffsetForIndex(data, 0) < 0) {
        Log::Error("Glyph atlas: font " + fontPath + " could not be read; text is not drawn");
        return;
    }
    std::vector<unsigned char> alpha(static_cast<size_t>(SIZE * SIZE));
    constexpr size_t spanCount = sizeof SPANS / sizeof SPANS[0];
    std::vector<std::vector<stbtt_packedchar>> packed(spanCount);
    std::vector<stbtt_pack_range> ranges(spanCount);
    for (size_t i = 0; i < spanCount; ++i) {
        packed[i].resize(static_cast<size_t>(SPANS[i].count));
        // STBTT_POINT_SIZE makes the size count per em rather than from ascent to descent, so
        // dividing by BAKE_EM below gives ems.
        ranges[i].font_size = STBTT_POINT_SIZE(BAKE_EM);
        ranges[i].first_unicode_codepoint_in_range = SPANS[i].first;
        ranges[i].num_chars = SPANS[i].count;
        // stb writes its results through this pointer, so the vectors must keep their size until
        // packing ends.
        ranges[i].chardata_for_range = packed[i].data();
    }
    stbtt_pack_context context;
    // Two pixels of padding keep filtered sampling from picking up a neighbouring glyph.
    if (!stbtt_PackBegin(&context, alpha.data(), SIZE, SIZE, 0, 2, nullptr))
        return;
    stbtt_PackSetOversampling(&context, 1, 1);
    const bool packedAll =
        stbtt_PackFontRanges(&context, data, 0, ranges.data(), static_cast<int>(spanCount));
    stbtt_PackEnd(&context);
    if (!packedAll)
        Log::Warning("Glyph atlas: some glyphs of " + fontPath + " did not fit");

    for (size_t i = 0; i < spanCount; ++i) {
        for (int k = 0; k < SPANS[i].count; ++k) {
            const stbtt_packedchar& c = packed[i][static_cast<size_t>(k)];
            // A glyph that did not fit keeps its zeroed box, so it is skipped here too and Find
            // gives the fallback for it.
            if (c.x1 <= c.x0 || c.y1 <= c.y0)
                continue;  // blank (a space) or missing
            Glyph glyph;
            glyph.u0 = static_cast<float>(c.x0) / SIZE;
            glyph.v0 = static_cast<float>(c.y0) / SIZE;
            glyph.u1 = static_cast<float>(c.x1) / SIZE;
            glyph.v1 = static_cast<float>(c.y1) / SIZE;
            glyph.x0 = c.xoff / BAKE_EM;
            glyph.x1 = c.xoff2 / BAKE_EM;
            // A box from 36 pixels above the baseline to 12 below has yoff -36 and yoff2 12: y1 is
            // 0.75 and y0 is -0.25.
            glyph.y0 = -c.yoff2 / BAKE_EM;  // stb measures down from the baseline
            glyph.y1 = -c.yoff / BAKE_EM;
            _glyphs.emplace(static_cast<char32_t>(SPANS[i].first + k), glyph);
        }
    }
    // Coverage goes into all four channels: white premultiplied by alpha, to match the
    // premultiplied vertex colours.
    for (size_t i = 0; i < alpha.size(); ++i) {
        for (size_t c = 0; c < 4; ++c)
            _image.pixels[i * 4 + c] = alpha[i];
    }
    _loaded = true;
}

const GlyphAtlas::Glyph* GlyphAtlas::Find(char32_t codepoint) const {
    // Blanks are told apart first, or they would be drawn as the fallback sign.
    if (codepoint == U' ' || codepoint == U'\t' || codepoint == 0xA0)
        return nullptr;
    if (auto found = _glyphs.find(codepoint); found != _glyphs.end())
        return &found->second;
    auto fallback = _glyphs.find(FALLBACK);
    return fallback != _glyphs.end() ? &fallback->second : nullptr;
}

}  // namespace fl
