#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A GIF's blocks walked exactly as stb_image walks them, so that the frames counted are the
// frames it decodes: bytes past the end read as zero, a graphic control block of another length
// than four is skipped by that length alone, and the walk ends where stb_image stops (the trailer,
// an unknown block, an image outside the screen or without colours). `data` must start as a GIF.

size_t countGifFrames(std::string_view data);

// What stb_image is given to decode the first `frames` frames: the header, the screen and its
// colours, then each image with the graphic controls before it, and the trailer; every other
// block is left out, so it finds no frame that was not counted. Restoring the previous frame is
// asked as restoring the background, which stb_image reads in bounds.
std::string gifDecoderInput(std::string_view data, size_t frames);
