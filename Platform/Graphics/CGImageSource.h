#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "Platform/Graphics/CGImage.h"
#include "Platform/Graphics/ExifOrientation.h"

// A decoder over the bytes of an encoded picture (GIF, PNG, JPEG) that hands out its frames one
// at a time and keeps none of them: every request decodes afresh. A GIF has one frame per image
// in the file; other pictures have one frame when they decode and none otherwise. A picture past
// the limits of ImageHeader has no frames: it is refused before any pixel is decoded. Decoding
// holds the picture's share of DecodingBudget::shared(), waiting for it when others hold too much.
class CGImageSource {
public:
    // A longest side that reduces no picture.
    static constexpr size_t wholePicture = std::numeric_limits<size_t>::max();

    static std::shared_ptr<CGImageSource> createWithData(std::string data);
    // Null when the file cannot be read or is no regular file within the size limit.
    static std::shared_ptr<CGImageSource> createWithURL(const std::filesystem::path& path);

    explicit CGImageSource(std::string data);

    size_t count() const { return count_; }
    // How the frames' stored pixels are turned to be seen upright (a JPEG's Exif orientation);
    // createImageAtIndex() gives them as stored.
    ExifOrientation orientation() const { return orientation_; }
    // The frame at `index` as it is seen after the frames before it, decoding those frames and no
    // later ones; null when out of range or undecodable.
    std::shared_ptr<const CGImage> createImageAtIndex(size_t index) const {
        return createImageAtIndex(index, wholePicture);
    }
    // The same frame reduced, its shape kept, so that its longest side is at most
    // `maxPixelSize` pixels (ImageIO's thumbnail size); each pixel averages those it covers. The
    // frame at its own size is never held: only the decoder's pixels and the reduced copy.
    std::shared_ptr<const CGImage> createImageAtIndex(size_t index, size_t maxPixelSize) const;

private:
    std::string data_;
    bool isGif_ = false;
    size_t count_ = 0;
    uint64_t decodingBytes_ = 0;
    ExifOrientation orientation_ = ExifOrientation::Up;
};
