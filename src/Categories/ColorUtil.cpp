/*
 * Turns several notations into UIColor, whose components run from 0 to 1, so values of 0 to 255
 * are divided by 255 on the way. Hexadecimal text is trimmed, upper-cased and stripped of its
 * prefix before its three pairs are read, and a wrong length gives the clear colour instead of an
 * error. No state is kept between calls.
 */
#include "Categories/ColorUtil.h"

#include <cctype>
#include <cmath>
#include <string>

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Knows upper-case letters only, so the text must be upper-cased first; a lower-case one would
// give -1 and end the pair.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A two-character pair read as a hexadecimal number: leading white space is skipped and
// reading stops at the first character that is no digit.
int pairValue(std::string_view pair) {
    size_t at = 0;
    while (at < pair.size() && isSpace(pair[at])) ++at;
    int value = 0;
    // "FF" gives 15 * 16 + 15 = 255, while "1G" stops at the G and gives 1.
    for (; at < pair.size() && hexDigit(pair[at]) >= 0; ++at) value = value * 16 + hexDigit(pair[at]);
    return value;
}

}  // namespace

UIColor lighterGrayCustom() {
    return UIColor::colorWithWhite(0.95, 1);
}

UIColor lightGrayCustom() {
    return UIColor::colorWithWhite(0.9, 1);
}

UIColor calendarTealColor() {
    return UIColor::colorWithRed(0.01, 0.73, 0.59, 1);
}

UIColor colorWithHexString(std::string_view hex, CGFloat alpha) {
    while (!hex.empty() && isSpace(hex.front())) hex.remove_prefix(1);
    while (!hex.empty() && isSpace(hex.back())) hex.remove_suffix(1);
    std::string text(hex);
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (text.size() < 6) return UIColor::clearColor();
    if (text.starts_with("0X")) text.erase(0, 2);
    if (text.starts_with("#")) text.erase(0, 1);
    // Measured again without the prefix: "0x1234" passes the first check with six characters but
    // has four left here. Exactly six also keep the three substr calls in range.
    if (text.size() != 6) return UIColor::clearColor();
    return UIColor::colorWithRed(pairValue(std::string_view(text).substr(0, 2)) / 255.0,
                                 pairValue(std::string_view(text).substr(2, 2)) / 255.0,
                                 pairValue(std::string_view(text).substr(4, 2)) / 255.0, alpha);
}

UIColor colorWithHexString(std::string_view hex) {
    return colorWithHexString(hex, 1);
}

UIColor rgbColor(int red, int green, int blue) {
    return UIColor::colorWithRed(red / 255.0, green / 255.0, blue / 255.0, 1);
}

UIColor colorWithHue(CGFloat hue, CGFloat saturation, CGFloat brightness) {
    // The colour circle has six sectors; fmod brings hue 1 back to sector 0, the same red as hue
    // 0.
    CGFloat sector = std::fmod(hue * 6, 6);
    int i = static_cast<int>(std::floor(sector));
    CGFloat f = sector - i;
    // Within a sector one component stays at v, one at the low p, and the third falls (q) or rises
    // (t) with f. Hue 0.25 at full saturation and brightness gives sector 1.5, so i = 1, f = 0.5,
    // q = 0.5 and the colour {0.5, 1, 0}.
    CGFloat p = brightness * (1 - saturation);
    CGFloat q = brightness * (1 - saturation * f);
    CGFloat t = brightness * (1 - saturation * (1 - f));
    CGFloat v = brightness;
    switch (i) {
        case 0:
            return {v, t, p, 1};
        case 1:
            return {q, v, p, 1};
        case 2:
            return {p, v, t, 1};
        case 3:
            return {p, q, v, 1};
        case 4:
            return {t, p, v, 1};
        default:
            return {v, p, q, 1};
    }
}
