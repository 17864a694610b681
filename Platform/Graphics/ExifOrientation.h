#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// How a camera says its stored pixels are to be turned to be seen upright: the values of the
// Exif orientation tag, named as UIImageOrientation names the same turns.
enum class ExifOrientation : uint8_t {
    Up = 1,
    UpMirrored = 2,
    Down = 3,
    DownMirrored = 4,
    LeftMirrored = 5,
    Right = 6,
    RightMirrored = 7,
    Left = 8,
};

// Whether the stored rows become the upright picture's columns (width and height swap).
bool isSideways(ExifOrientation orientation);

// The orientation a JPEG's APP1 segment gives, from the segment's bytes after its length:
// "Exif\0\0", a TIFF header and its first directory, whose orientation entry must be one short of
// 1 to 8. None for any other segment, without the entry, or with one that makes no sense. Reads
// only within `segment`, whatever its offsets and counts claim.
std::optional<ExifOrientation> exifOrientation(std::string_view segment);
