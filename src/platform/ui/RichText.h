#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector2.h"

namespace fl {

class Font;

// Label text in UTF-8 with inline sprite tags: "<sprite name=Soft>", "<sprite name=\"Soft\">" or
// "<sprite=Soft>" draw the sprite of that name inline, one em wide. Every other '<' is plain text
// (the game writes no other markup). "\n" breaks the line.
class RichText {
public:
    struct Item {
        enum class Kind { Glyph, Sprite, LineBreak };
        Kind kind = Kind::Glyph;
        char32_t codepoint = 0;
        std::string spriteName;
    };

    static std::vector<Item> Parse(std::string_view text);

    // Width of the widest line and height of all lines (first line's ascent to the last line's
    // descent, baselines a line height apart). A positive maxWidth wraps lines at spaces, or
    // between glyphs for a word wider than the line. Empty text measures zero.
    static Vector2 Measure(std::string_view text, const Font& font, float fontSize, float maxWidth = 0.f);
};

}  // namespace fl
