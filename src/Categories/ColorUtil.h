#pragma once

#include <string_view>

#include "Platform/UIKit/UIColor.h"

// Colours the screens name: two light greys and the teal of the calendar, colours from
// hexadecimal texts, from 0-255 components and from hue, saturation and brightness.

UIColor lighterGrayCustom();
UIColor lightGrayCustom();
// Lesson blocks, their hours and the marks of days with lessons.
UIColor calendarTealColor();

// "#RRGGBB", "0xRRGGBB" or "RRGGBB", in any case and with white space around it. A text of
// other length is the clear colour; a pair that does not start with a hexadecimal digit reads
// as 0, and reading a pair stops at its first character that is not one.
UIColor colorWithHexString(std::string_view hex, CGFloat alpha);
UIColor colorWithHexString(std::string_view hex);

// Opaque, from red, green and blue of 0 to 255, as the design writes colours.
UIColor rgbColor(int red, int green, int blue);

// Hue, saturation and brightness, each from 0 to 1; opaque.
UIColor colorWithHue(CGFloat hue, CGFloat saturation, CGFloat brightness);
