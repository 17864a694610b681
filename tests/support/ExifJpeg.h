#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Graphics/CGImage.h"

// JPEG files as phones write them, made in the tests: the pixels as stored, and an Exif segment
// that says how they are to be turned.

// A JPEG of `pixels` at the highest quality, without any Exif segment.
std::string jpegOf(const CGImage& pixels);

// `jpeg` with an Exif segment of `tiff` (a TIFF header and what follows it) right after its start.
std::string withExif(const std::string& jpeg, const std::string& tiff);

// One entry of a TIFF directory: `tag` of `type` with `count` values, the first of them `value`.
struct ExifEntry {
    uint16_t tag = 0x0112;
    uint16_t type = 3;
    uint32_t count = 1;
    uint16_t value = 1;
};

// A TIFF whose first directory holds `entries`, in big-endian or little-endian byte order.
std::string exifTiff(const std::vector<ExifEntry>& entries, bool bigEndian = true);
