/*
 * Makes JPEG bytes in memory and splices hand-built Exif data into them. jpegOf() encodes the
 * pixels, exifTiff() lays out a TIFF header with one directory, and withExif() wraps such a TIFF
 * in a segment of the JPEG.
 */
#include "support/ExifJpeg.h"

#include <stb/stb_image_write.h>

namespace {

// stb delivers the encoded file in pieces, so each is appended to the string behind `context`.
void appendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

// `value` in `length` bytes of the given order.
std::string number(uint32_t value, size_t length, bool bigEndian) {
    std::string bytes(length, '\0');
    for (size_t i = 0; i < length; ++i) {
        // The lowest byte goes last in big-endian: 0x0112 in 2 bytes gives 01 12, or 12 01 in
        // little-endian.
        bytes[bigEndian ? length - 1 - i : i] = static_cast<char>(value & 0xFF);
        value >>= 8;
    }
    return bytes;
}

}  // namespace

std::string jpegOf(const CGImage& pixels) {
    std::vector<unsigned char> rgb;
    rgb.reserve(pixels.width() * pixels.height() * 3);
    for (size_t y = 0; y < pixels.height(); ++y) {
        for (size_t x = 0; x < pixels.width(); ++x) {
            auto pixel = pixels.pixelAt(x, y);
            rgb.insert(rgb.end(), {pixel.red, pixel.green, pixel.blue});
        }
    }
    std::string jpeg;
    stbi_write_jpg_to_func(appendBytes, &jpeg, static_cast<int>(pixels.width()),
                           static_cast<int>(pixels.height()), 3, rgb.data(), 100);
    return jpeg;
}

std::string withExif(const std::string& jpeg, const std::string& tiff) {
    // The explicit length keeps the two NULs, at which a plain C string would end.
    std::string payload = std::string("Exif\0\0", 6) + tiff;
    // The length is big-endian whatever the TIFF's order and counts its own two bytes: a one-entry
    // TIFF has 26 bytes, the payload 32, the length says 34.
    std::string segment = "\xFF\xE1" + number(static_cast<uint32_t>(payload.size() + 2), 2, true) + payload;
    return jpeg.substr(0, 2) + segment + jpeg.substr(2);
}

std::string exifTiff(const std::vector<ExifEntry>& entries, bool bigEndian) {
    const bool big = bigEndian;
    std::string tiff = std::string(big ? "MM" : "II") + number(42, 2, big) + number(8, 4, big);
    tiff += number(static_cast<uint32_t>(entries.size()), 2, big);
    for (const ExifEntry& entry : entries) {
        tiff += number(entry.tag, 2, big) + number(entry.type, 2, big) + number(entry.count, 4, big);
        // A two-byte value fills the front of the four-byte field in either order, so the padding
        // follows it.
        tiff += number(entry.value, 2, big) + std::string(2, '\0');
    }
    return tiff + number(0, 4, big);
}
