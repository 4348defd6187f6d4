/*
 * Turns label text into positioned lines in two passes. Parse cuts the UTF-8 string into glyph,
 * sprite and line-break items; LayOut walks them once, giving each a line and an x, and goes back
 * over the word in progress when a wrap moves it down. Measure runs both and reduces the result to
 * one size. Placed entries refer to items by index, so they only make sense beside the item vector
 * they came from.
 */
#include "platform/ui/RichText.h"

#include <algorithm>
#include <cctype>

#include "platform/ui/Font.h"

namespace fl {
namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// One codepoint from UTF-8; a malformed sequence yields the replacement character for one byte.
char32_t DecodeUtf8(std::string_view text, size_t& index) {
    // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and fail
    // the lead-byte tests.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(index);
    int length = 0;
    char32_t codepoint = 0;
    if (lead < 0x80) {
        ++index;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codepoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codepoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codepoint = lead & 0x07;
    } else {
        ++index;
        return REPLACEMENT;
    }
    // A sequence cut off by the end of the text must be caught before the loop reads its
    // continuation bytes.
    if (index + length > text.size()) {
        ++index;
        return REPLACEMENT;
    }
    // Each continuation byte adds six low bits: C3 A9 starts as 0x03, then (0x03 << 6) | 0x29
    // gives U+00E9.
    for (int k = 1; k < length; ++k) {
        const unsigned char next = byte(index + k);
        if ((next & 0xC0) != 0x80) {
            // Stepping over the lead byte alone lets the byte that broke the sequence, perhaps a
            // plain letter or '<', be read in its own right.
            ++index;
            return REPLACEMENT;
        }
        codepoint = (codepoint << 6) | (next & 0x3F);
    }
    index += length;
    return codepoint;
}

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// Strips one matching pair of quotes. The length check keeps a lone quote from counting as both
// ends.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// The inside of a sprite tag (between "<sprite" and '>'): its name attribute, else the bare
// "=value" form ("<sprite=\"Atlas\" name=Soft>" names the sprite Soft of the atlas Atlas).
std::string SpriteNameOf(std::string_view inside) {
    for (size_t at = 0; (at = inside.find("name=", at)) != std::string_view::npos; ++at) {
        // Accepts the attribute only at the start or after a space, so "filename=x" does not
        // match. In "=\"Atlas\" name=Soft" the match at 9 follows the space at 8, and Soft wins
        // over Atlas.
        if (at > 0 && inside[at - 1] != ' ') continue;
        std::string_view value = inside.substr(at + 5);
        if (!value.empty() && (value.front() == '"' || value.front() == '\'')) {
            const size_t close = value.find(value.front(), 1);
            // An unclosed quote takes everything up to the end of the tag.
            return std::string(value.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
        }
        return std::string(value.substr(0, value.find(' ')));
    }
    if (!inside.empty() && inside.front() == '=') {
        const std::string_view value = inside.substr(1);
        return std::string(Unquote(value.substr(0, value.find(' '))));
    }
    return {};
}

}  // namespace

std::vector<RichText::Item> RichText::Parse(std::string_view text) {
    std::vector<Item> items;
    size_t index = 0;
    while (index < text.size()) {
        const char c = text[index];
        if (c == '\n') {
            items.push_back({Item::Kind::LineBreak, 0, {}});
            ++index;
            continue;
        }
        // Dropping carriage returns makes "\r\n" a single line break.
        if (c == '\r') {
            ++index;
            continue;
        }
        if (c == '<' && StartsWithNoCase(text.substr(index + 1), "sprite")) {
            const size_t afterName = index + 7;
            const size_t close = text.find('>', afterName);
            const char next = afterName < text.size() ? text[afterName] : '\0';
            // The character after the word must end it, so "<sprites>" stays text, as does a tag
            // that is never closed. Both fall through and emit '<' as a glyph.
            if (close != std::string_view::npos && (next == ' ' || next == '=' || next == '>')) {
                std::string_view inside = text.substr(afterName, close - afterName);
                while (!inside.empty() && inside.front() == ' ') inside.remove_prefix(1);
                items.push_back({Item::Kind::Sprite, 0, SpriteNameOf(inside)});
                index = close + 1;
                continue;
            }
        }
        // DecodeUtf8 moves index on by at least one byte, even on malformed input, so the loop
        // always ends.
        items.push_back({Item::Kind::Glyph, DecodeUtf8(text, index), {}});
    }
    return items;
}

int RichText::LayOut(const std::vector<Item>& items, const Font& font, float fontSize, float maxWidth,
                     std::vector<Placed>& placed, std::vector<float>& lineWidths) {
    placed.clear();
    lineWidths.clear();
    const bool wrap = maxWidth > 0.f;
    int line = 0;
    float width = 0.f;
    bool empty = true;
    // The last space of the current line: where a wrap would break it.
    bool hasSpace = false;
    float widthBeforeSpace = 0.f;
    float widthAfterSpace = 0.f;
    size_t placedAfterSpace = 0;  // first placed item of the word after that space

    const auto finishLine = [&](float lineWidth) {
        lineWidths.push_back(lineWidth);
        ++line;
        width = 0.f;
        empty = true;
        hasSpace = false;
    };

    for (size_t index = 0; index < items.size(); ++index) {
        const Item& item = items[index];
        if (item.kind == Item::Kind::LineBreak) {
            finishLine(width);
            continue;
        }
        const bool isSpace = item.kind == Item::Kind::Glyph && item.codepoint == U' ';
        const float advance = item.kind == Item::Kind::Sprite ? fontSize : font.Advance(item.codepoint, fontSize);
        // A space never starts a wrap, it may overhang the edge. An empty line never wraps either,
        // so an item wider than maxWidth still gets placed.
        if (wrap && !empty && !isSpace && width + advance > maxWidth) {
            if (hasSpace) {
                // The word in progress moves down whole; the breaking space belongs to neither line.
                const float carried = width - widthAfterSpace;
                // The space was placed just before the word. It is erased only after the loop
                // below, since erasing shifts the word's indices.
                const size_t spaceAt = placedAfterSpace - 1;
                finishLine(widthBeforeSpace);
                for (size_t k = placedAfterSpace; k < placed.size(); ++k) {
                    placed[k].line = line;
                    placed[k].x -= widthAfterSpace;
                }
                placed.erase(placed.begin() + static_cast<std::ptrdiff_t>(spaceAt));
                // finishLine has reset the width to zero, so the moved word's width must be
                // restored after it.
                width = carried;
                empty = carried <= 0.f;
            } else {
                finishLine(width);
            }
        }
        placed.push_back({index, line, width, advance});
        if (isSpace) {
            hasSpace = true;
            widthBeforeSpace = width;
            widthAfterSpace = width + advance;
            placedAfterSpace = placed.size();
        }
        width += advance;
        empty = false;
    }
    // Closes the last line. "a\n" yields two lines, the second of width 0, while no items at all
    // yield none.
    if (!empty || line > 0) finishLine(width);
    return line;
}

Vector2 RichText::Measure(std::string_view text, const Font& font, float fontSize, float maxWidth) {
    std::vector<Placed> placed;
    std::vector<float> lineWidths;
    const int lines = LayOut(Parse(text), font, fontSize, maxWidth, placed, lineWidths);
    // With no lines there is no widest element to dereference.
    if (lines == 0) return Vector2::Zero();
    const float widest = *std::max_element(lineWidths.begin(), lineWidths.end());
    const float height = font.Ascent(fontSize) - font.Descent(fontSize) +
                         static_cast<float>(lines - 1) * font.LineHeight(fontSize);
    return {widest, height};
}

}  // namespace fl
