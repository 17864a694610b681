#include "Platform/Graphics/ExifOrientation.h"

#include <cstddef>

namespace {

constexpr std::string_view kExifMark("Exif\0\0", 6);
constexpr uint32_t kTiffMagic = 42;
constexpr uint32_t kOrientationTag = 0x0112;
constexpr uint32_t kShortType = 3;
constexpr size_t kEntrySize = 12;

// The numbers of a TIFF in its own byte order; none for one that lies past its end.
struct TiffNumbers {
    std::string_view bytes;
    bool bigEndian = true;

    std::optional<uint32_t> at(uint64_t offset, size_t length) const {
        if (offset > bytes.size() || length > bytes.size() - offset) return std::nullopt;
        uint32_t value = 0;
        for (size_t i = 0; i < length; ++i) {
            auto byte = static_cast<unsigned char>(bytes[offset + (bigEndian ? i : length - 1 - i)]);
            value = (value << 8) | byte;
        }
        return value;
    }
};

}  // namespace

bool isSideways(ExifOrientation orientation) {
    return orientation >= ExifOrientation::LeftMirrored;
}

std::optional<ExifOrientation> exifOrientation(std::string_view segment) {
    if (!segment.starts_with(kExifMark)) return std::nullopt;
    std::string_view tiff = segment.substr(kExifMark.size());
    if (!tiff.starts_with("MM") && !tiff.starts_with("II")) return std::nullopt;
    TiffNumbers numbers{tiff, tiff.starts_with("MM")};
    if (numbers.at(2, 2) != kTiffMagic) return std::nullopt;
    auto directory = numbers.at(4, 4);
    auto entries = directory ? numbers.at(*directory, 2) : std::nullopt;
    if (!entries) return std::nullopt;
    // Each entry is read within the bytes or ends the search, so a count that claims more
    // entries than there are costs nothing.
    for (uint64_t entry = *directory + 2, end = entry + uint64_t{*entries} * kEntrySize; entry < end;
         entry += kEntrySize) {
        auto tag = numbers.at(entry, 2);
        if (!tag) return std::nullopt;
        if (*tag != kOrientationTag) continue;
        if (numbers.at(entry + 2, 2) != kShortType || numbers.at(entry + 4, 4) != 1u) return std::nullopt;
        auto value = numbers.at(entry + 8, 2);
        if (!value || *value < 1 || *value > 8) return std::nullopt;
        return static_cast<ExifOrientation>(*value);
    }
    return std::nullopt;
}
