#include "Platform/AudioStreamer/Mp3Duration.h"

#include <cstddef>
#include <cstdint>

namespace {

// Kilobits per second by bit-rate index 1 to 14, per table row:
// MPEG 1 layer I, II, III; MPEG 2 and 2.5 layer I; MPEG 2 and 2.5 layers II and III.
constexpr int kBitRates[5][14] = {
    {32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
    {32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
    {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
    {32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
    {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
};

uint8_t byteAt(std::string_view bytes, size_t i) {
    return static_cast<uint8_t>(bytes[i]);
}

// Where the audio starts: after an ID3v2 tag (10-byte header, size in four 7-bit bytes).
size_t audioStart(std::string_view bytes) {
    if (bytes.size() < 10 || bytes.substr(0, 3) != "ID3") return 0;
    size_t size = 0;
    for (size_t i = 6; i < 10; ++i) size = (size << 7) | (byteAt(bytes, i) & 0x7F);
    bool hasFooter = (byteAt(bytes, 5) & 0x10) != 0;
    return 10 + size + (hasFooter ? 10 : 0);
}

// Bits per second of the frame header at `i`; 0 when there is none.
int bitRateAt(std::string_view bytes, size_t i) {
    if (i + 4 > bytes.size() || byteAt(bytes, i) != 0xFF || (byteAt(bytes, i + 1) & 0xE0) != 0xE0) return 0;
    int version = (byteAt(bytes, i + 1) >> 3) & 0x3;  // 0 MPEG 2.5, 2 MPEG 2, 3 MPEG 1
    int layer = (byteAt(bytes, i + 1) >> 1) & 0x3;    // 3 layer I, 2 layer II, 1 layer III
    int index = (byteAt(bytes, i + 2) >> 4) & 0xF;
    int sampleRate = (byteAt(bytes, i + 2) >> 2) & 0x3;
    if (version == 1 || layer == 0 || index == 0 || index == 15 || sampleRate == 3) return 0;
    int row = version == 3 ? 3 - layer : (layer == 3 ? 3 : 4);
    return kBitRates[row][index - 1] * 1000;
}

}  // namespace

std::optional<double> constantBitRateDuration(std::string_view bytes) {
    for (size_t i = audioStart(bytes); i + 4 <= bytes.size(); ++i) {
        if (int bitRate = bitRateAt(bytes, i)) return static_cast<double>(bytes.size() - i) * 8 / bitRate;
    }
    return std::nullopt;
}
