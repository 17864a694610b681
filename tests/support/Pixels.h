#pragma once

#include "Platform/Graphics/CGImage.h"

// Opaque pixels of the plain colours tests paint and read back.
using Pixel = CGImage::Pixel;

inline constexpr Pixel kRed{255, 0, 0, 255};
inline constexpr Pixel kGreen{0, 255, 0, 255};
inline constexpr Pixel kBlue{0, 0, 255, 255};
inline constexpr Pixel kWhite{255, 255, 255, 255};
