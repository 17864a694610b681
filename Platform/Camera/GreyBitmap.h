#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CGImage;

// An 8-bit grey picture, rows top first, one byte per pixel: what the code reader scans.
struct GreyBitmap {
    size_t width = 0;
    size_t height = 0;
    std::vector<uint8_t> pixels;

    // `image` drawn at width × height: each pixel the average grey of the area it covers, alpha
    // composited over white as a photo would show it.
    static GreyBitmap drawn(const CGImage& image, size_t width, size_t height);
};
