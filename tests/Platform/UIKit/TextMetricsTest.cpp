/*
 * Pins down the arithmetic of text measuring, rectangles and colours with exact expected values.
 * Text width depends on the class of each character and on the font size, and the wrapping cases
 * check the size and the resulting lines together.
 */
#include <gtest/gtest.h>

#include "Platform/UIKit/Geometry.h"
#include "Platform/UIKit/TextMetrics.h"
#include "Platform/UIKit/UIColor.h"

TEST(TextMetricsTest, MeasuresByCharacterClassAndWrapsGreedily) {
    struct Case {
        const char* text;
        CGFloat fontSize;
        CGFloat maxWidth;
        int maxLines;
        CGSize expected;
        std::vector<std::string> lines;
    };
    // A wide character is as wide as the font size, a narrow one half that; a line is about 1.2
    // times the size high. A 0 for width or line count means no limit. At size 10 and width 25 two
    // wide characters (20) fit and a third (30) wraps. In "wide" each letter is 5, over the limit
    // of 3, yet still gets its own line.
    const Case cases[] = {
        {"", 16, 0, 0, {0, 0}, {}},
        {"abc", 16, 0, 0, {24, 19}, {"abc"}},
        {"你好", 16, 0, 0, {32, 19}, {"你好"}},
        {"你好ab", 10, 0, 0, {30, 12}, {"你好ab"}},
        {"你好世界", 10, 25, 0, {20, 24}, {"你好", "世界"}},
        {"你好世界", 10, 25, 1, {20, 12}, {"你好"}},
        {"ab\ncd", 10, 0, 0, {10, 24}, {"ab", "cd"}},
        {"wide", 10, 3, 0, {5, 48}, {"w", "i", "d", "e"}},
        {"ｱｲ", 20, 0, 0, {20, 24}, {"ｱｲ"}},
        {"，。", 20, 0, 0, {40, 24}, {"，。"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        UIFont font = UIFont::systemFontOfSize(c.fontSize);
        EXPECT_EQ(TextMetrics::sizeOfText(c.text, font, c.maxWidth, c.maxLines), c.expected);
        EXPECT_EQ(TextMetrics::lines(c.text, font, c.maxWidth, c.maxLines), c.lines);
    }
}

TEST(TextMetricsTest, MalformedUtf8CountsAsHalfWidthBytes) {
    UIFont font = UIFont::boldSystemFontOfSize(10);
    // Two bytes of an unfinished three-byte character count 5 each.
    EXPECT_EQ(TextMetrics::widthOfLine("\xE4\xBD", font), 10);
    // The literal is split because "a" is a hex digit and would otherwise join the escape.
    EXPECT_EQ(TextMetrics::widthOfLine("\xFF"
                                       "a",
                                       font),
              10);
}

TEST(GeometryTest, RectHelpersAndColourEquality) {
    CGRect r = CGRectMake(10, 20, 100, 50);
    EXPECT_EQ(CGRectGetMaxX(r), 110);
    EXPECT_EQ(CGRectGetMidY(r), 45);
    EXPECT_TRUE(CGRectContainsPoint(r, {10, 20}));
    // The right edge does not belong to the rectangle, while the origin does.
    EXPECT_FALSE(CGRectContainsPoint(r, {110, 20}));
    EXPECT_EQ(CGRectInset(r, 5, 10), CGRectMake(15, 30, 90, 30));
    // Insets go top, left, bottom, right: x 10 + 2, y 20 + 1, width 100 - 6, height 50 - 4.
    EXPECT_EQ(UIEdgeInsetsInsetRect(r, UIEdgeInsetsMake(1, 2, 3, 4)), CGRectMake(12, 21, 94, 46));
    EXPECT_EQ(CGRectIntersection(r, CGRectMake(100, 0, 50, 30)), CGRectMake(100, 20, 10, 10));
    EXPECT_EQ(CGRectIntersection(r, CGRectMake(200, 0, 5, 5)), CGRectZero);
    EXPECT_EQ(CGRectStandardize(CGRectMake(10, 10, -5, -5)), CGRectMake(5, 5, 5, 5));

    EXPECT_EQ(UIColor::colorWithRGB255(255, 255, 255), UIColor::whiteColor());
    EXPECT_EQ(UIColor::colorWithWhite(0.5, 1), UIColor::grayColor());
    EXPECT_NE(UIColor::colorWithRGB255(44, 176, 147), UIColor::colorWithRGB255(44, 176, 148));
    EXPECT_EQ(UIColor::colorWithRGB255(44, 176, 147).hexString(), "#2CB093");
    // Alpha is appended when the colour is not opaque: half of 255 rounds to 128, hex 80.
    EXPECT_EQ(UIColor::blackColor().colorWithAlphaComponent(0.5).hexString(), "#00000080");
}
