#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// What a picture's header claims, read without decoding a pixel: a file of a few hundred
// kilobytes can claim a picture of gigabytes, so every decoder asks this first.
//
//   if (!isDecodablePicture(bytes)) return nullptr;   // refused before any allocation
struct ImageHeader {
    // Files and pictures past these are refused.
    static constexpr size_t maximumFileSize = 20 * 1024 * 1024;
    static constexpr uint64_t maximumPixels = 40'000'000;

    int width = 0;
    int height = 0;
    // A GIF's images; 1 for other pictures.
    size_t frames = 1;
    bool isGif = false;

    // Every frame decodes at the picture's size, so a GIF's frames count together.
    uint64_t decodedPixels() const;
};

// The header of PNG, JPEG or GIF bytes; none when the bytes hold no picture header stb_image reads.
std::optional<ImageHeader> readImageHeader(std::string_view data);

// Whether `data` is a picture within the file size and pixel limits.
bool isDecodablePicture(std::string_view data);

// The images of a GIF, counted by walking its blocks; a truncated file counts the images that
// start before the cut.
size_t countGifFrames(std::string_view data);
