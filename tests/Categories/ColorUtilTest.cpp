/*
 * The tests fix how hex colour texts are read, including prefixes, surrounding blanks, bad digits
 * and wrong lengths, and pin two grey shades.
 */
#include <gtest/gtest.h>

#include "Categories/ColorUtil.h"

namespace {

TEST(ColorUtilTest, HexTextsReadAsTheSchoolsScreensWriteThem) {
    struct Case {
        const char* text;
        UIColor expected;
    };
    // Each pair of digits is read up to its first bad character, so 1G gives 1 and GG gives 0. A
    // text without six characters after its prefix gives the clear colour.
    const Case cases[] = {
        {"#FF0000", UIColor::redColor()},
        {"0xff0000", UIColor::redColor()},
        {" ff0000 ", UIColor::redColor()},
        {"\n#ff0000\t", UIColor::redColor()},
        {"dfdfdf", UIColor::colorWithRGB255(223, 223, 223)},
        {"0X#123456", UIColor::colorWithRGB255(18, 52, 86)},
        {"GG0000", UIColor::blackColor()},
        {"1G2G3G", UIColor::colorWithRGB255(1, 2, 3)},
        {"#FFF", UIColor::clearColor()},
        {"", UIColor::clearColor()},
        {"#FF00000", UIColor::clearColor()},
        {"#FF00", UIColor::clearColor()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(colorWithHexString(c.text), c.expected);
    }
    EXPECT_EQ(colorWithHexString("#FF0000", 0.5), UIColor::redColor().colorWithAlphaComponent(0.5));
    // The requested alpha of 1 must not make an unreadable text visible.
    EXPECT_EQ(colorWithHexString("#FFF", 1).alpha(), 0) << "too short stays fully transparent";
}

TEST(ColorUtilTest, CalendarGreys) {
    EXPECT_EQ(lighterGrayCustom(), UIColor::colorWithWhite(0.95, 1));
    EXPECT_EQ(lightGrayCustom(), UIColor::colorWithWhite(0.9, 1));
}

}  // namespace
