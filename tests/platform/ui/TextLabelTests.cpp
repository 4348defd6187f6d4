/*
 * These tests check text sizing from the bottom up: glyph metrics, the parser that splits a string
 * into glyphs and sprites, the size a label asks for, and the placing of items on lines. Expected
 * sizes are mostly computed from the font's own metrics instead of fixed numbers, so they follow
 * the font that is loaded. The layout test at the end ties the pieces together: parsed items go
 * through LayOut, and the line widths it returns must agree with what Measure reports for the same
 * text.
 */
#include <gtest/gtest.h>

#include "platform/io/LogCapture.h"
#include "platform/ui/Font.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiFixture.h"

namespace fl::test {
namespace {

TEST(Font, RealMetricsDifferPerGlyphAndAreCachedBySize) {
    const Font& font = Font::Default();
    ASSERT_TRUE(font.IsLoaded()) << "scripts/setup installs fonts-dejavu-core";
    // A proportional font: these would be equal under the fixed-width estimate.
    EXPECT_GT(font.Advance(U'W', 20), font.Advance(U'i', 20) * 2);
    // The two sizes must not share a value: if metrics kept for size 20 also answered for size 40,
    // the right side would come out twice the left.
    EXPECT_NEAR(font.Advance(U'W', 40), font.Advance(U'W', 20) * 2, 1e-4f);
    EXPECT_GT(font.Ascent(20), 0.f);
    // Descent is negative, so ascent minus descent is the full height from the lowest to the
    // highest point of a line.
    EXPECT_LT(font.Descent(20), 0.f);
    EXPECT_GE(font.LineHeight(20), font.Ascent(20) - font.Descent(20));
}

TEST(Font, MissingFileIsOneLogLineAndAFixedWidthEstimate) {
    LogCapture log;
    const Font font("/nonexistent/NoSuchFont.ttf");
    EXPECT_FALSE(font.IsLoaded());
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/NoSuchFont.ttf"));
    EXPECT_FLOAT_EQ(font.Advance(U'W', 10), font.Advance(U'i', 10));
    const Vector2 size = RichText::Measure("abcd\nef", font, 10);
    // The wider line, "abcd", sets the width: four glyphs, each FALLBACK_ADVANCE times the size of
    // 10. The newline adds no width.
    EXPECT_FLOAT_EQ(size.x, 4 * Font::FALLBACK_ADVANCE * 10);
    EXPECT_GT(size.y, 0.f);
    EXPECT_EQ(log.Entries().size(), 1u);  // measuring does not log again
}

TEST(RichText, SpriteTagsInTheirWrittenForms) {
    struct Case {
        const char* text;
        // When a tag has both a value after "sprite=" and a name attribute, the name is what
        // counts, as with Gem below.
        std::vector<std::string> sprites;
        // Spaces count as glyphs but newlines do not: the Buy case has 3 + 3 + 1 = 7.
        size_t glyphs;
    };
    const Case cases[] = {
        {"12<sprite name=Soft>", {"Soft"}, 2},
        {"<sprite name=\"Hard\"> x", {"Hard"}, 2},
        {"<SPRITE=Soft>", {"Soft"}, 0},
        {"<sprite=\"Atlas\" name=Gem>", {"Gem"}, 0},
        {"Buy\n150<sprite name=Soft>\n2<sprite name=Hard>", {"Soft", "Hard"}, 7},
        {"a <b> c", {}, 7},            // other markup stays text
        {"<sprite name=Soft", {}, 17},  // unterminated: text
        {"<sprites>", {}, 9},
    };
    for (const auto& c : cases) {
        std::vector<std::string> sprites;
        size_t glyphs = 0;
        for (const auto& item : RichText::Parse(c.text)) {
            if (item.kind == RichText::Item::Kind::Sprite) sprites.push_back(item.spriteName);
            if (item.kind == RichText::Item::Kind::Glyph) ++glyphs;
        }
        EXPECT_EQ(sprites, c.sprites) << c.text;
        EXPECT_EQ(glyphs, c.glyphs) << c.text;
    }
    // Multi-byte text is one glyph per codepoint.
    const auto items = RichText::Parse("Жё€");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[2].codepoint, U'€');
}

TEST(TextLabel, PreferredSizeFollowsTheTextSpritesAndLines) {
    Scene scene;
    TextLabel& label = scene.CreateObject("Label").AddComponent<TextLabel>();
    label.SetFontSize(20);
    const Font& font = Font::Default();

    label.SetText("");
    // Empty text takes no room at all, not the height of one blank line.
    EXPECT_EQ(label.PreferredWidth(), 0.f);
    EXPECT_EQ(label.PreferredHeight(), 0.f);

    label.SetText("Buy");
    const float buy = label.PreferredWidth();
    const float oneLine = label.PreferredHeight();
    EXPECT_NEAR(buy, font.Advance(U'B', 20) + font.Advance(U'u', 20) + font.Advance(U'y', 20), 1e-4f);
    // One line is ascent minus descent high, not LineHeight; only each further line adds a
    // LineHeight.
    EXPECT_NEAR(oneLine, font.Ascent(20) - font.Descent(20), 1e-4f);

    label.SetText("Buy more");
    EXPECT_GT(label.PreferredWidth(), buy);

    // An inline sprite is one em wide and adds no height.
    label.SetText("Buy<sprite name=Soft>");
    EXPECT_NEAR(label.PreferredWidth(), buy + 20, 1e-4f);
    EXPECT_NEAR(label.PreferredHeight(), oneLine, 1e-4f);

    // Two lines: as wide as the wider one, one line height taller.
    label.SetText("Buy\n150<sprite name=Soft>");
    EXPECT_NEAR(label.PreferredWidth(), RichText::Measure("150<sprite name=Soft>", font, 20).x, 1e-4f);
    EXPECT_NEAR(label.PreferredHeight(), oneLine + font.LineHeight(20), 1e-4f);

    label.SetFontSize(40);
    // Ascent, descent and line height all grow in step with the font size, so going from 20 to 40
    // doubles the two-line height.
    EXPECT_NEAR(label.PreferredHeight(), 2 * (oneLine + font.LineHeight(20)), 1e-3f);
}

TEST(TextLabel, WrapsAtItsRectangleWidthWhenAskedTo) {
    Scene scene;
    GameObject& root = scene.CreateObject("Canvas");
    root.AddComponent<RectTransform>();
    GameObject& object = root.CreateChild("Label");
    auto& rect = object.AddComponent<RectTransform>();
    TextLabel& label = object.AddComponent<TextLabel>();
    label.SetFontSize(10);
    label.SetText("one two three four");
    const float unwrapped = label.PreferredWidth();
    const float oneLine = label.PreferredHeight();
    const float lineHeight = Font::Default().LineHeight(10);

    // This width has room for "one two" or for "three four" but not for "one two three", so
    // wrapping gives exactly two lines.
    rect.SetSizeDelta({unwrapped * 0.6f, 20});
    EXPECT_NEAR(label.PreferredHeight(), oneLine, 1e-4f);  // not wrapping until told
    label.SetWordWrap(true);
    EXPECT_NEAR(label.PreferredHeight(), oneLine + lineHeight, 1e-4f);  // "one two" / "three four"
    EXPECT_NEAR(label.PreferredWidth(), unwrapped, 1e-4f);              // preferred width never wraps

    // Unlike PreferredWidth, PreferredSize takes the limit as an argument and reports the width of
    // the widest line after wrapping, here "three four".
    const Vector2 wrapped = label.PreferredSize(unwrapped * 0.6f);
    EXPECT_LE(wrapped.x, unwrapped * 0.6f);
    EXPECT_NEAR(wrapped.x, RichText::Measure("three four", Font::Default(), 10).x, 1e-4f);
    // A word wider than the line breaks between glyphs instead of overflowing.
    const Vector2 narrow = RichText::Measure("abcdefgh", Font::Default(), 10, Font::Default().Advance(U'a', 10) * 3.5f);
    // The limit breaks the eight letters into three lines, hence one line plus two line heights.
    EXPECT_NEAR(narrow.y, oneLine + 2 * lineHeight, 1e-4f);
}

// Drawing places each item where measuring counted it: the wrapped word starts its own line at 0
// and the space it broke at is not drawn.
TEST(RichText, LayOutPlacesItemsOnTheLinesMeasureCounts) {
    const Font& font = Font::Default();
    const auto items = RichText::Parse("one two three");
    // Half a space of slack keeps "one two" on the first line despite rounding, while the next
    // word cannot fit.
    const float width = RichText::Measure("one two", font, 10).x + font.Advance(U' ', 10) * 0.5f;
    std::vector<RichText::Placed> placed;
    std::vector<float> lines;
    ASSERT_EQ(RichText::LayOut(items, font, 10, width, placed, lines), 2);
    ASSERT_EQ(placed.size(), items.size() - 1);  // the breaking space
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(lines[0], RichText::Measure("one two", font, 10).x, 1e-4f);
    EXPECT_NEAR(lines[1], RichText::Measure("three", font, 10).x, 1e-4f);
    // The dropped space shifts the indices: placed[7] refers to items[8], so the item field must
    // be used to get back to the source.
    const RichText::Placed& t = placed[7];  // the 't' of "three"
    EXPECT_EQ(items[t.item].codepoint, U't');
    EXPECT_EQ(t.line, 1);
    EXPECT_FLOAT_EQ(t.x, 0.f);
    EXPECT_NEAR(placed[1].x, font.Advance(U'o', 10), 1e-4f);
    // Measure wraps the same way under the same limit and reports the wider of the two lines.
    EXPECT_NEAR(RichText::Measure("one two three", font, 10, width).x, std::max(lines[0], lines[1]), 1e-4f);
}

}  // namespace
}  // namespace fl::test
