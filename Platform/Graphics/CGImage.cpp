#include "Platform/Graphics/CGImage.h"

#include <cassert>

CGImage::CGImage(size_t width, size_t height, std::vector<uint32_t> words)
    : width_(width), height_(height), words_(std::move(words)) {
    assert(words_.size() == width_ * height_);
}

CGImage::Pixel CGImage::pixelAt(size_t x, size_t y) const {
    if (x >= width_ || y >= height_) return {};
    uint32_t word = words_[y * width_ + x];
    auto alpha = static_cast<uint8_t>(word >> 24);
    if (alpha == 0) return {};
    auto unpremultiply = [alpha](uint32_t component) {
        return static_cast<uint8_t>((component * 255 + alpha / 2) / alpha);
    };
    return {unpremultiply((word >> 16) & 0xFF), unpremultiply((word >> 8) & 0xFF), unpremultiply(word & 0xFF),
            alpha};
}
