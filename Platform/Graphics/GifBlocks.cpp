/*
 * Walks a GIF block by block without decompressing any pixels. One walk serves both entry points:
 * given no output it only counts frames, and given a string it also writes a reduced GIF holding
 * the header, the images and rewritten graphic controls. Sharing the walk keeps the count and the
 * decoder's input in step.
 */
#include "Platform/Graphics/GifBlocks.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr unsigned kGifImage = 0x2C;
constexpr unsigned kGifExtension = 0x21;
constexpr unsigned kGifGraphicControl = 0xF9;
constexpr char kGifTrailer = 0x3B;
constexpr unsigned kGifColourTableFlag = 0x80;
constexpr unsigned kGifLargestCodeSize = 12;
constexpr unsigned kGifDisposalMask = 0x1C;
constexpr unsigned kGifRestorePrevious = 3 << 2;
constexpr unsigned kGifRestoreBackground = 2 << 2;

// A cursor over the bytes that reads zero past their end, as stb_image's memory reader does.
class GifCursor {
public:
    explicit GifCursor(std::string_view data) : data_(data) {}

    size_t at() const { return at_; }
    // The position moves on even past the end, so at_ can exceed the data's size; copySince()
    // relies on this to know how many zeros were read.
    unsigned byte() {
        unsigned value = at_ < data_.size() ? static_cast<unsigned char>(data_[at_]) : 0;
        ++at_;
        return value;
    }
    unsigned littleEndian16() {
        // Read in a statement of its own, because the operands of | may be evaluated in either
        // order and both calls move the cursor.
        unsigned low = byte();
        return low | (byte() << 8);
    }
    void skip(size_t count) { at_ += count; }
    void skipSubBlocks() {
        while (unsigned size = byte()) skip(size);
    }
    // Appends the bytes from `from` to the cursor, zero past the end.
    void copySince(size_t from, std::string& out) const {
        size_t end = std::min(at_, data_.size());
        if (from < end) out.append(data_.substr(from, end - from));
        // With 10 bytes of data, from 8 and the cursor at 13, two real bytes are followed by three
        // zeros; with from 12 and the cursor at 15, only three zeros are added.
        out.append(at_ - std::max(from, end), '\0');
    }

private:
    std::string_view data_;
    size_t at_ = 0;
};

size_t gifColourTableSize(unsigned packed) {
    // The low three bits n mean 2^(n+1) colours of three bytes each: 0 gives 6 bytes, 7 gives 768.
    return 3u * (2u << (packed & 7u));
}

// stb_image restores the frame before last from outside its buffer, so it is asked to restore
// the background instead, as it does itself when there is no such frame.
unsigned gifDisposalStbReadsInBounds(unsigned packed) {
    if ((packed & kGifDisposalMask) != kGifRestorePrevious) return packed;
    // Only the disposal bits change: 0x0D becomes 0x09, keeping its lowest bit.
    return (packed & ~kGifDisposalMask) | kGifRestoreBackground;
}

// Walks up to `wanted` frames, writing what stb_image is to decode of them to `out` when given.
size_t walkGifBlocks(std::string_view data, size_t wanted, std::string* out) {
    size_t frames = 0;
    GifCursor cursor(data);
    cursor.skip(6);
    unsigned screenWidth = cursor.littleEndian16();
    unsigned screenHeight = cursor.littleEndian16();
    unsigned screenPacked = cursor.byte();
    cursor.skip(2);
    bool globalColours = (screenPacked & kGifColourTableFlag) != 0;
    if (globalColours) cursor.skip(gifColourTableSize(screenPacked));
    if (out) cursor.copySince(0, *out);
    while (frames < wanted) {
        size_t blockStart = cursor.at();
        unsigned tag = cursor.byte();
        if (tag == kGifImage) {
            unsigned x = cursor.littleEndian16();
            unsigned y = cursor.littleEndian16();
            unsigned width = cursor.littleEndian16();
            unsigned height = cursor.littleEndian16();
            // Both sums are of 16-bit values, so they cannot overflow.
            if (x + width > screenWidth || y + height > screenHeight) break;
            unsigned packed = cursor.byte();
            if (packed & kGifColourTableFlag) {
                cursor.skip(gifColourTableSize(packed));
            } else if (!globalColours) {
                break;
            }
            if (cursor.byte() > kGifLargestCodeSize) break;
            cursor.skipSubBlocks();
            // Counted only once every check above has passed, so an image that ends the walk is
            // neither counted nor copied.
            ++frames;
            if (out) cursor.copySince(blockStart, *out);
        } else if (tag == kGifExtension) {
            if (cursor.byte() != kGifGraphicControl) {
                cursor.skipSubBlocks();
                continue;
            }
            unsigned size = cursor.byte();
            if (size != 4) {
                cursor.skip(size);
                continue;
            }
            unsigned packed = cursor.byte();
            size_t delayAndTransparency = cursor.at();
            cursor.skip(3);
            // The control is rebuilt rather than copied: its disposal may change, and the
            // terminator is written here because the sub-blocks skipped below are dropped.
            if (out) {
                out->append("\x21\xF9\x04", 3);
                out->push_back(static_cast<char>(gifDisposalStbReadsInBounds(packed)));
                cursor.copySince(delayAndTransparency, *out);
                out->push_back('\0');
            }
            cursor.skipSubBlocks();
        } else {
            // Reading past the end gives tag zero, which lands here, so truncated data ends the
            // walk even when the wanted count is SIZE_MAX.
            break;
        }
    }
    if (out) out->push_back(kGifTrailer);
    return frames;
}

}  // namespace

size_t countGifFrames(std::string_view data) {
    return walkGifBlocks(data, SIZE_MAX, nullptr);
}

std::string gifDecoderInput(std::string_view data, size_t frames) {
    std::string input;
    walkGifBlocks(data, frames, &input);
    return input;
}
