#include "Platform/Camera/GreyBitmap.h"

#include <algorithm>

#include "Platform/Graphics/CGImage.h"

namespace {

// Luma of one premultiplied pixel over white, 0 to 255.
uint32_t greyOverWhite(uint32_t word) {
    uint32_t alpha = word >> 24;
    uint32_t red = (word >> 16) & 0xff;
    uint32_t green = (word >> 8) & 0xff;
    uint32_t blue = word & 0xff;
    uint32_t luma = (red * 77 + green * 150 + blue * 29) >> 8;
    return luma + (255 - alpha);
}

// The source span [begin, end) that target position `index` of `target` covers in `source`.
std::pair<size_t, size_t> span(size_t index, size_t target, size_t source) {
    size_t begin = index * source / target;
    size_t end = std::max(begin + 1, (index + 1) * source / target);
    return {begin, std::min(end, source)};
}

}  // namespace

GreyBitmap GreyBitmap::drawn(const CGImage& image, size_t width, size_t height) {
    GreyBitmap bitmap{width, height, std::vector<uint8_t>(width * height, 255)};
    if (image.width() == 0 || image.height() == 0) return bitmap;
    const auto& words = image.words();
    for (size_t y = 0; y < height; ++y) {
        auto [top, bottom] = span(y, height, image.height());
        for (size_t x = 0; x < width; ++x) {
            auto [left, right] = span(x, width, image.width());
            uint32_t sum = 0;
            for (size_t row = top; row < bottom; ++row) {
                for (size_t column = left; column < right; ++column)
                    sum += greyOverWhite(words[row * image.width() + column]);
            }
            uint32_t count = static_cast<uint32_t>((bottom - top) * (right - left));
            bitmap.pixels[y * width + x] = static_cast<uint8_t>(std::min<uint32_t>(255, sum / count));
        }
    }
    return bitmap;
}
