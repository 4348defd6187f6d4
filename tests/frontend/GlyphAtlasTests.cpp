/*
 * Checks that the default font's atlas can draw the shipped texts. The test walks the translations
 * in three tables of the localisation file, decodes each into codepoints and looks each one up,
 * collecting those without a glyph of their own so that one failure names them all.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "frontend/GlyphAtlas.h"
#include "platform/ui/Font.h"

namespace fl::test {
namespace {

// Decodes UTF-8 that the localisation holds (valid by the table import).
std::u32string Codepoints(const std::string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        // The lead byte gives the sequence length, and the mask keeps its payload bits. For the
        // bytes C3 A9 the length is 2, C3 & 1F gives 3, and (3 << 6) | 29 gives E9.
        const auto byte = static_cast<unsigned char>(text[i]);
        const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        char32_t codepoint = length == 1 ? byte : byte & (0x7F >> length);
        for (int k = 1; k < length && i + k < text.size(); ++k)
            codepoint = (codepoint << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(codepoint);
        i += static_cast<size_t>(length);
    }
    return out;
}

TEST(GlyphAtlasTest, EveryLetterOfTheShippedTextsInEveryLanguageHasItsOwnGlyph) {
    const GlyphAtlas glyphs{Font::Default().Path()};
    ASSERT_TRUE(glyphs.IsLoaded());
    const GlyphAtlas::Glyph* fallback = glyphs.Find(GlyphAtlas::FALLBACK);
    std::ifstream file(std::string(FL_TESTS_DIR) + "/../content/localization/Localization.json");
    ASSERT_TRUE(file.good());
    const auto document = nlohmann::json::parse(file);
    int checked = 0;
    std::set<char32_t> missing;
    for (const char* table : {"_expData", "_localizationData", "_tutorialData"}) {
        for (const auto& entry : document.at(table)) {
            for (const auto& translation : entry.at("Translations")) {
                for (char32_t codepoint : Codepoints(translation.get<std::string>())) {
                    if (codepoint == U' ' || codepoint == U'\n')
                        continue;
                    ++checked;
                    const GlyphAtlas::Glyph* glyph = glyphs.Find(codepoint);
                    // A lookup that yields the fallback glyph counts as missing too; otherwise a
                    // letter drawn as the fallback would pass.
                    if (!glyph || glyph == fallback)
                        missing.insert(codepoint);
                }
            }
        }
    }
    // Guards against passing on empty tables, where nothing would be missing because nothing was
    // looked up.
    EXPECT_GT(checked, 1000);
    std::string named;
    for (char32_t codepoint : missing)
        named += "U+" + std::to_string(static_cast<unsigned>(codepoint)) + " ";
    EXPECT_EQ(named, "") << "codepoints without a glyph (decimal)";
}

}  // namespace
}  // namespace fl::test
