#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace fl {

// Horizontal metrics of one TrueType font, read with stb_truetype: what text layout needs to size
// labels the way the renderer will draw them. Sizes are em sizes (the font size of a label).
// There is no kerning: the renderer lays glyphs out with these same advances.
// A font file that cannot be read is one log line; the font then estimates every glyph as a
// fixed fraction of the em, so layout degrades instead of failing.
class Font {
public:
    static constexpr const char* DEFAULT_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr float FALLBACK_ADVANCE = 0.6f;  // em per glyph without a font
    static constexpr float FALLBACK_ASCENT = 0.8f;
    static constexpr float FALLBACK_DESCENT = -0.2f;
    static constexpr float FALLBACK_LINE_GAP = 0.f;

    explicit Font(std::string path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // DejaVu Sans, loaded on first use and kept for the program's life.
    static const Font& Default();

    const std::string& Path() const { return _path; }
    bool IsLoaded() const { return _face != nullptr; }

    float Advance(char32_t codepoint, float fontSize) const;
    // Above the baseline (positive) and below it (negative).
    float Ascent(float fontSize) const { return _ascent * fontSize; }
    float Descent(float fontSize) const { return _descent * fontSize; }
    // Baseline to baseline.
    float LineHeight(float fontSize) const { return (_ascent - _descent + _lineGap) * fontSize; }

private:
    struct Face;

    std::string _path;
    std::unique_ptr<Face> _face;
    // Metrics in ems; advances cached per codepoint since stb walks tables for each lookup.
    float _ascent = FALLBACK_ASCENT;
    float _descent = FALLBACK_DESCENT;
    float _lineGap = FALLBACK_LINE_GAP;
    mutable std::unordered_map<char32_t, float> _advances;
};

}  // namespace fl
