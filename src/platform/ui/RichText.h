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

    // Where one item of a laid-out text sits: its line (0 at the top) and the x of its left edge
    // from the start of that line. Line breaks and the spaces a wrap breaks at are not placed.
    struct Placed {
        size_t item = 0;
        int line = 0;
        float x = 0.f;
        float advance = 0.f;
    };

    static std::vector<Item> Parse(std::string_view text);

    // Lays parsed items out in lines the way Measure sizes them (same advances, same wraps).
    // `placed` and `lineWidths` are refilled, keeping their storage; returns the number of lines.
    static int LayOut(const std::vector<Item>& items, const Font& font, float fontSize, float maxWidth,
                      std::vector<Placed>& placed, std::vector<float>& lineWidths);

    // Width of the widest line and height of all lines (first line's ascent to the last line's
    // descent, baselines a line height apart). A positive maxWidth wraps lines at spaces, or
    // between glyphs for a word wider than the line. Empty text measures zero.
    static Vector2 Measure(std::string_view text, const Font& font, float fontSize, float maxWidth = 0.f);
};

}  // namespace fl
