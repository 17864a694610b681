#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "Platform/Graphics/ExifOrientation.h"

// What a picture's header claims, read without decoding a pixel: a file of a few hundred
// kilobytes can claim a picture of gigabytes, so every decoder asks this first. Only the formats
// the app shows are read (PNG, JPEG, GIF); stb_image would take others that no limit here knows.
//
//   if (!isDecodablePicture(bytes)) return nullptr;   // refused before any allocation
struct ImageHeader {
    enum class Format { png, jpeg, gif };

    // Files and pictures past these are refused: the pixels of all frames bound the work, the
    // bytes the memory, whatever the depth and layout of the pixels.
    static constexpr size_t maximumFileSize = 20 * 1024 * 1024;
    static constexpr uint64_t maximumPixels = 40'000'000;
    // Forty million pixels as decoded and then copied, at four bytes each.
    static constexpr uint64_t maximumDecodingBytes = 320'000'000;

    Format format = Format::png;
    int width = 0;
    int height = 0;
    // A GIF's images as the decoder finds them; 1 for other pictures.
    size_t frames = 1;
    // The most memory decoding holds at once, by the format's layout: the bytes of each pixel at
    // the file's depth and channels, a JPEG's padded planes and coefficients, a GIF's screen-size
    // buffers and every frame. Saturates rather than wraps: a huge claim stays huge.
    uint64_t decodingBytes = 0;
    // How the stored pixels are turned to be seen upright: what a JPEG's Exif data says, else up.
    ExifOrientation orientation = ExifOrientation::Up;

    bool isGif() const { return format == Format::gif; }
    // Every frame decodes at the picture's size, so a GIF's frames count together.
    uint64_t decodedPixels() const;
};

// The header of PNG, JPEG or GIF bytes as stb_image reads them too; none for anything else.
std::optional<ImageHeader> readImageHeader(std::string_view data);

// The header of `data` when it is a picture within the file size, pixel and decoding limits.
std::optional<ImageHeader> readDecodableHeader(std::string_view data);

// Whether `data` is a picture within the file size, pixel and decoding limits.
bool isDecodablePicture(std::string_view data);
