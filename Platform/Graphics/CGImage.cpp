/*
 * Holds finished pixels as packed 32-bit words, row after row, and reads them in two ways.
 * pixelAt() undoes the premultiplication of a single pixel, while uprightImage() moves whole words
 * into a new image without unpacking them.
 */
#include "Platform/Graphics/CGImage.h"

#include <cassert>
#include <cstddef>

CGImage::CGImage(size_t width, size_t height, std::vector<uint32_t> words)
    : width_(width), height_(height), words_(std::move(words)) {
    // Checked only in builds that keep assertions; pixelAt() and uprightImage() index the words by
    // these sizes.
    assert(words_.size() == width_ * height_);
}

CGImage::Pixel CGImage::pixelAt(size_t x, size_t y) const {
    if (x >= width_ || y >= height_) return {};
    uint32_t word = words_[y * width_ + x];
    auto alpha = static_cast<uint8_t>(word >> 24);
    // Also keeps the division below from dividing by zero.
    if (alpha == 0) return {};
    auto unpremultiply = [alpha](uint32_t component) {
        // Adding half of alpha rounds to nearest: component 64 at alpha 128 gives (16320 + 64) /
        // 128 = 128.
        return static_cast<uint8_t>((component * 255 + alpha / 2) / alpha);
    };
    return {unpremultiply((word >> 16) & 0xFF), unpremultiply((word >> 8) & 0xFF), unpremultiply(word & 0xFF),
            alpha};
}

std::shared_ptr<const CGImage> uprightImage(std::shared_ptr<const CGImage> stored,
                                            ExifOrientation orientation) {
    if (!stored || orientation == ExifOrientation::Up) return stored;
    // Whether the upright picture starts from the stored one's last column and from its last row;
    // a sideways one walks the stored columns down and the rows across.
    struct Flips {
        bool column, row;
    };
    constexpr Flips kFlips[] = {{false, false}, {true, false}, {true, true}, {false, true},
                                {false, false}, {false, true}, {true, true}, {true, false}};
    // The orientations count from 1, in the table's order.
    const Flips flips = kFlips[static_cast<size_t>(orientation) - 1];
    const auto w = static_cast<ptrdiff_t>(stored->width());
    const auto h = static_cast<ptrdiff_t>(stored->height());
    const ptrdiff_t columnStep = flips.column ? -1 : 1;
    const ptrdiff_t rowStep = flips.row ? -w : w;
    const bool sideways = isSideways(orientation);
    const ptrdiff_t across = sideways ? rowStep : columnStep;
    const ptrdiff_t down = sideways ? columnStep : rowStep;
    const ptrdiff_t width = sideways ? h : w;
    const ptrdiff_t height = sideways ? w : h;
    const auto& from = stored->words();
    std::vector<uint32_t> words(from.size());
    auto to = words.begin();
    // The index of the stored pixel that becomes the top left one. Take 3 × 2 pixels 0 1 2 / 3 4
    // 5, sideways with only the row flipped: the start is 3, across is -3 and down is 1, giving
    // the rows 3 0, 4 1 and 5 2.
    ptrdiff_t rowStart = (flips.column ? w - 1 : 0) + (flips.row ? (h - 1) * w : 0);
    for (ptrdiff_t y = 0; y < height; ++y, rowStart += down) {
        ptrdiff_t at = rowStart;
        for (ptrdiff_t x = 0; x < width; ++x, at += across) *to++ = from[static_cast<size_t>(at)];
    }
    return std::make_shared<CGImage>(static_cast<size_t>(width), static_cast<size_t>(height),
                                     std::move(words));
}
