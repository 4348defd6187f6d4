/*
 * Loads a TrueType file and answers how wide a glyph is at a font size. The constructor converts
 * the vertical metrics to ems once; Advance converts each glyph's width on first request and
 * caches it. If loading fails, the face stays null and the header's fallback values remain in use.
 */
#include "platform/ui/Font.h"

#include "platform/io/Json.h"
#include "platform/io/Log.h"
#include "platform/io/MappedFile.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace fl {

// Defined here so that the header needs no stb types.
struct Font::Face {
    MappedFile data;  // stb reads the file's bytes in place, so they stay here
    stbtt_fontinfo info{};
    float emScale = 0.f;  // font units to ems
};

Font::Font(std::string path) : _path(std::move(path)) {
    auto face = std::make_unique<Face>();
    std::string readError;
    face->data = MappedFile::Open(_path, MAX_READ_BYTES, readError);
    const unsigned char* bytes = face->data.Data();
    // An empty file gets -1, the same value stb returns for data that is not a font, so both end
    // in the one error branch.
    const int offset = face->data.Empty() ? -1 : stbtt_GetFontOffsetForIndex(bytes, 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, bytes, offset)) {
        Log::Error("Font " + _path + " could not be read; text sizes are estimated");
        return;
    }
    // Scaling for an em of 1 pixel turns font units into ems: with 2048 units per em, an advance
    // of 1024 is 0.5 em, or 8 at font size 16.
    face->emScale = stbtt_ScaleForMappingEmToPixels(&face->info, 1.f);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &lineGap);
    _ascent = static_cast<float>(ascent) * face->emScale;
    _descent = static_cast<float>(descent) * face->emScale;
    _lineGap = static_cast<float>(lineGap) * face->emScale;
    // Handed over last, so IsLoaded is true only once the metrics are in place.
    _face = std::move(face);
}

// The unique_ptr needs the complete Face to delete it, hence not defaulted in the header.
Font::~Font() = default;

const Font& Font::Default() {
    static const Font font(DEFAULT_PATH);
    return font;
}

float Font::Advance(char32_t codepoint, float fontSize) const {
    if (!_face) return FALLBACK_ADVANCE * fontSize;
    auto found = _advances.find(codepoint);
    if (found == _advances.end()) {
        int advance = 0, leftBearing = 0;
        // A codepoint the font lacks gets the advance of its missing-glyph box, as drawn.
        stbtt_GetCodepointHMetrics(&_face->info, static_cast<int>(codepoint), &advance, &leftBearing);
        // Cached in ems, so one entry serves every font size.
        found = _advances.emplace(codepoint, static_cast<float>(advance) * _face->emScale).first;
    }
    return found->second * fontSize;
}

}  // namespace fl
