/*
 * Checks Color's hex parsing, printing and blending, then Rect's edges and its point and overlap
 * tests. Expected values are written out by hand, and the cases sit on the borders where a result
 * flips.
 */
#include "platform/math/Color.h"

#include <gtest/gtest.h>

#include "platform/math/MathPrinters.h"
#include "platform/math/Rect.h"

namespace fl {
namespace {

TEST(Color, FromHexParsesBothLengths) {
    struct Case {
        const char* text;
        Color expected;
    };
    // Six digits leave alpha at 1, and eight carry it in the last pair. Each pair is divided by
    // 255, so 0x33, which is 51, gives 0.2. Upper and lower case may be mixed.
    const Case cases[] = {
        {"#FF0000", Color::Red()},
        {"#000000", Color::Black()},
        {"#ffffff", Color::White()},
        {"#00000000", Color::Clear()},
        {"#336699CC", {0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 0xCC / 255.0f}},
        {"#aBcDeF", {0xAB / 255.0f, 0xCD / 255.0f, 0xEF / 255.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        std::optional<Color> parsed = Color::FromHex(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed, c.expected) << c.text;
    }
}

TEST(Color, FromHexRejectsBadText) {
    // Five, seven and nine digits surround the two accepted lengths; the others lack the '#', hold
    // a character that is no hex digit, or contain a space.
    for (const char* text : {"", "#", "FF0000", "#FF000", "#FF00000", "#FF0000FF0", "#GG0000", "#12345z",
                             " #FF0000", "#FF 000", "red"}) {
        EXPECT_FALSE(Color::FromHex(text).has_value()) << "'" << text << "'";
    }
}

TEST(Color, ToHexRoundTripsAndClamps) {
    EXPECT_EQ(Color::Red().ToHex(), "#FF0000FF");
    EXPECT_EQ(Color(0.2f, 0.4f, 0.6f, 0.8f).ToHex(), "#336699CC");
    // 2 is clamped to FF and -1 to 00, while 0.5 gives 127.5, which rounds up to 128, or 80 in
    // hex.
    EXPECT_EQ(Color(2.0f, -1.0f, 0.5f, 1.0f).ToHex(), "#FF0080FF");
    for (const char* text : {"#00000000", "#12ABEF7F", "#FEDCBA98"}) {
        // The texts have eight upper-case digits because ToHex writes that form; "#ff0000" would
        // come back as "#FF0000FF".
        EXPECT_EQ(Color::FromHex(text)->ToHex(), text);
    }
}

TEST(Color, LerpClampsAndDefaultsOpaque) {
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
    // A factor of 4 is held at 1 and gives the end colour, alpha included; -1 is held at 0 and
    // gives the start colour.
    EXPECT_EQ(Color::Lerp(Color::Clear(), Color::White(), 4.0f), Color::White());
    EXPECT_EQ(Color::Lerp(Color::Clear(), Color::White(), -1.0f), Color::Clear());
}

TEST(Rect, EdgesAndContainment) {
    Rect r = Rect::MinMaxRect(1, 2, 5, 8);
    // MinMaxRect takes edges, while the constructor takes a corner and a size: 5 - 1 gives width
    // 4, and 8 - 2 gives height 6.
    EXPECT_EQ(r, Rect(1, 2, 4, 6));
    EXPECT_EQ(r.xMin(), 1.0f);
    EXPECT_EQ(r.xMax(), 5.0f);
    EXPECT_EQ(r.yMin(), 2.0f);
    EXPECT_EQ(r.yMax(), 8.0f);
    EXPECT_EQ(r.center(), Vector2(3, 5));
    EXPECT_EQ(r.size(), Vector2(4, 6));

    struct Case {
        Vector2 point;
        bool inside;
    };
    // The minimum edges belong to the rectangle and the maximum edges do not: the corner (1, 2) is
    // inside, while x = 5 or y = 8 is outside.
    const Case cases[] = {{{3, 5}, true},  {{1, 2}, true},     {{5, 5}, false},
                          {{3, 8}, false}, {{0.9f, 5}, false}, {{4.99f, 7.99f}, true}};
    for (const Case& c : cases)
        EXPECT_EQ(r.Contains(c.point), c.inside) << c.point.x << ", " << c.point.y;
}

TEST(Rect, OverlapsNeedsSharedArea) {
    Rect r{0, 0, 10, 10};
    EXPECT_TRUE(r.Overlaps({5, 5, 10, 10}));
    // A rectangle wholly inside another overlaps it, whichever of the two is asked.
    EXPECT_TRUE(r.Overlaps({2, 2, 1, 1}));
    EXPECT_TRUE(Rect(2, 2, 1, 1).Overlaps(r));
    EXPECT_FALSE(r.Overlaps({10, 0, 5, 5}));  // touching edge
    // Spans y from -5 to 0, so it ends exactly where r begins and shares no area.
    EXPECT_FALSE(r.Overlaps({0, -5, 10, 5}));
    EXPECT_FALSE(r.Overlaps({20, 20, 1, 1}));
}

}  // namespace
}  // namespace fl
