#include "Platform/Graphics/ImageHeader.h"

#include <stb_image.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "Platform/Graphics/GifBlocks.h"

namespace {

uint64_t headerSaturatingProduct(std::initializer_list<uint64_t> factors) {
    uint64_t product = 1;
    for (uint64_t factor : factors) {
        if (__builtin_mul_overflow(product, factor, &product)) return UINT64_MAX;
    }
    return product;
}

uint64_t headerSaturatingSum(uint64_t a, uint64_t b) {
    uint64_t sum = 0;
    return __builtin_add_overflow(a, b, &sum) ? UINT64_MAX : sum;
}

uint32_t headerBigEndian(std::string_view data, size_t at, size_t length) {
    uint32_t value = 0;
    for (size_t i = at; i < at + length; ++i) value = (value << 8) | static_cast<unsigned char>(data[i]);
    return value;
}

// Each pixel ends as four bytes from the decoder and four more in the copy made of them.
constexpr uint64_t kFinalBytesPerPixel = 8;
constexpr uint64_t kDecodedBytesPerPixel = 4;

// A PNG's size and layout from its first chunk, which must be IHDR; stb_image refuses some sizes
// that a header may well claim, and a claim is what the limits judge. The decoder holds the
// inflated rows and the four-channel pixels at the file's depth, and one more picture of them
// for an interlaced file's passes.
std::optional<ImageHeader> pngHeader(std::string_view data) {
    constexpr std::string_view signature("\x89PNG\r\n\x1a\n", 8);
    if (!data.starts_with(signature) || data.size() < 29 || data.substr(12, 4) != "IHDR") return std::nullopt;
    uint32_t width = headerBigEndian(data, 16, 4);
    uint32_t height = headerBigEndian(data, 20, 4);
    if (width == 0 || height == 0 || width > INT32_MAX || height > INT32_MAX) return std::nullopt;
    uint64_t depthBytes = static_cast<unsigned char>(data[24]) == 16 ? 2 : 1;
    // Channels by colour type, a palette's index being one; none for a type PNG does not have.
    constexpr uint64_t kPngChannels[] = {1, 0, 3, 1, 2, 0, 4};
    auto colourType = static_cast<unsigned char>(data[25]);
    uint64_t channels = colourType < std::size(kPngChannels) ? kPngChannels[colourType] : 0;
    if (channels == 0) return std::nullopt;
    bool interlaced = data[28] != 0;
    uint64_t working = (channels + kDecodedBytesPerPixel * (interlaced ? 2 : 1)) * depthBytes;
    ImageHeader header{ImageHeader::Format::png, static_cast<int>(width), static_cast<int>(height)};
    header.decodingBytes = headerSaturatingProduct({width, height, std::max(working, kFinalBytesPerPixel)});
    return header;
}

// A JPEG's size and the memory of its decoding from its frame header: a plane per component
// padded to whole blocks of the largest sampling, coefficients of two bytes each beside them when
// progressive, and the four-channel pixels.
std::optional<ImageHeader> jpegFrameHeader(std::string_view frame, bool progressive) {
    if (frame.size() < 8) return std::nullopt;
    uint64_t height = headerBigEndian(frame, 3, 2);
    uint64_t width = headerBigEndian(frame, 5, 2);
    size_t components = static_cast<unsigned char>(frame[7]);
    if (width == 0 || height == 0 || components == 0 || frame.size() < 8 + 3 * components)
        return std::nullopt;
    uint64_t largestH = 1, largestV = 1;
    for (size_t i = 0; i < components; ++i) {
        auto sampling = static_cast<unsigned char>(frame[8 + 3 * i + 1]);
        largestH = std::max<uint64_t>(largestH, sampling >> 4);
        largestV = std::max<uint64_t>(largestV, sampling & 15);
    }
    uint64_t blocksAcross = (width + 8 * largestH - 1) / (8 * largestH);
    uint64_t blocksDown = (height + 8 * largestV - 1) / (8 * largestV);
    uint64_t planes = 0;
    for (size_t i = 0; i < components; ++i) {
        auto sampling = static_cast<unsigned char>(frame[8 + 3 * i + 1]);
        planes += blocksAcross * 8 * (sampling >> 4) * blocksDown * 8 * (sampling & 15);
    }
    uint64_t pixels = width * height;
    uint64_t working = pixels * kDecodedBytesPerPixel + planes * (progressive ? 3 : 1);
    ImageHeader header{ImageHeader::Format::jpeg, static_cast<int>(width), static_cast<int>(height)};
    header.decodingBytes = std::max(working, pixels * kFinalBytesPerPixel);
    return header;
}

// Walks a JPEG's segments to its first frame header as stb_image does, stepping over padding
// between them; the first Exif segment before it that gives an orientation gives the header's.
std::optional<ImageHeader> firstJpegFrame(std::string_view data) {
    constexpr unsigned kBaseline = 0xC0, kExtended = 0xC1, kProgressive = 0xC2, kApplication1 = 0xE1;
    std::optional<ExifOrientation> orientation;
    size_t at = 2;
    while (at < data.size()) {
        while (at < data.size() && static_cast<unsigned char>(data[at]) != 0xFF) ++at;
        while (at < data.size() && static_cast<unsigned char>(data[at]) == 0xFF) ++at;
        if (at + 3 > data.size()) return std::nullopt;
        unsigned marker = static_cast<unsigned char>(data[at]);
        size_t length = headerBigEndian(data, at + 1, 2);
        if (length < 2 || at + 1 + length > data.size()) return std::nullopt;
        if (marker == kApplication1 && !orientation)
            orientation = exifOrientation(data.substr(at + 3, length - 2));
        if (marker == kBaseline || marker == kExtended || marker == kProgressive) {
            auto header = jpegFrameHeader(data.substr(at + 1, length), marker == kProgressive);
            if (header) header->orientation = orientation.value_or(ExifOrientation::Up);
            return header;
        }
        at += 1 + length;
    }
    return std::nullopt;
}

// The size stb_image reads for JPEG and GIF bytes, which the walks here must agree with.
std::optional<ImageHeader> stbHeader(std::string_view data, ImageHeader::Format format) {
    ImageHeader header{format};
    int components = 0;
    auto* bytes = reinterpret_cast<const stbi_uc*>(data.data());
    if (!stbi_info_from_memory(bytes, static_cast<int>(data.size()), &header.width, &header.height,
                               &components))
        return std::nullopt;
    if (header.width <= 0 || header.height <= 0) return std::nullopt;
    return header;
}

std::optional<ImageHeader> jpegHeader(std::string_view data) {
    auto claimed = stbHeader(data, ImageHeader::Format::jpeg);
    auto header = firstJpegFrame(data);
    if (!claimed || !header || claimed->width != header->width || claimed->height != header->height)
        return std::nullopt;
    return header;
}

// stb_image keeps a screen-size picture, its background and a map of what the frame drew, then
// every frame at screen size.
std::optional<ImageHeader> gifHeader(std::string_view data) {
    constexpr uint64_t kScreenBuffersBytesPerPixel = 9;
    auto header = stbHeader(data, ImageHeader::Format::gif);
    if (!header) return std::nullopt;
    header->frames = countGifFrames(data);
    uint64_t perPixel = headerSaturatingSum(kScreenBuffersBytesPerPixel,
                                            headerSaturatingProduct({kDecodedBytesPerPixel, header->frames}));
    header->decodingBytes = headerSaturatingProduct(
        {static_cast<uint64_t>(header->width), static_cast<uint64_t>(header->height), perPixel});
    return header;
}

}  // namespace

uint64_t ImageHeader::decodedPixels() const {
    return headerSaturatingProduct(
        {static_cast<uint64_t>(width), static_cast<uint64_t>(height), std::max<uint64_t>(frames, 1)});
}

std::optional<ImageHeader> readImageHeader(std::string_view data) {
    if (data.size() > static_cast<size_t>(INT32_MAX)) return std::nullopt;
    if (data.starts_with("\x89PNG")) return pngHeader(data);
    if (data.starts_with("\xFF\xD8")) return jpegHeader(data);
    if (data.starts_with("GIF87a") || data.starts_with("GIF89a")) return gifHeader(data);
    return std::nullopt;
}

std::optional<ImageHeader> readDecodableHeader(std::string_view data) {
    if (data.size() > ImageHeader::maximumFileSize) return std::nullopt;
    auto header = readImageHeader(data);
    if (!header || header->decodedPixels() > ImageHeader::maximumPixels ||
        header->decodingBytes > ImageHeader::maximumDecodingBytes)
        return std::nullopt;
    return header;
}

bool isDecodablePicture(std::string_view data) {
    return readDecodableHeader(data).has_value();
}
