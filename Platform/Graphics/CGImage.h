#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/Graphics/ExifOrientation.h"

// The pixels of a drawn or decoded picture: width × height pixels, rows top first, each pixel a
// native-endian 32-bit word of premultiplied alpha, red, green and blue (what Cairo draws into).
// Immutable once made; images share it.
class CGImage {
public:
    struct Pixel {
        uint8_t red = 0;
        uint8_t green = 0;
        uint8_t blue = 0;
        uint8_t alpha = 0;
        bool operator==(const Pixel&) const = default;
    };

    // `words` must hold width × height pixels.
    CGImage(size_t width, size_t height, std::vector<uint32_t> words);

    size_t width() const { return width_; }
    size_t height() const { return height_; }
    const std::vector<uint32_t>& words() const { return words_; }
    // The pixel at column `x`, row `y` (from the top), without premultiplication.
    Pixel pixelAt(size_t x, size_t y) const;

private:
    size_t width_;
    size_t height_;
    std::vector<uint32_t> words_;
};

// The picture seen upright when its stored pixels lie as `orientation` says: the same pixels,
// moved and none blended, the width and height swapped for a sideways one; `stored` itself when
// it is upright already.
std::shared_ptr<const CGImage> uprightImage(std::shared_ptr<const CGImage> stored,
                                            ExifOrientation orientation);
