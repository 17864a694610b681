#pragma once

#include <optional>
#include <string_view>

// The length in seconds of a constant-bit-rate MP3 (MPEG 1, 2 or 2.5, layer I, II or III): the
// bytes after a leading ID3v2 tag, from the first frame on, at that frame's bit rate. None when no
// frame header can be found.
//
//   constantBitRateDuration(bytes);  // 95.0 for 95 s at 32 kbit/s (380 000 bytes of frames)
std::optional<double> constantBitRateDuration(std::string_view bytes);
