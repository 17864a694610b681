/*
 * Makes images from a name, a colour or decoded pixels, and derives copies of them. A name is
 * looked up first in a process-wide table of registered sizes and then in the bundle, where only a
 * PNG's header is read. The methods that derive an image share one field-by-field copy and set the
 * field that differs.
 */
#include "Platform/UIKit/UIImage.h"

#include <array>
#include <map>
#include <mutex>

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/RegularFileRead.h"
#include "Platform/Graphics/CGImage.h"
#include "Platform/Graphics/ImageHeader.h"

namespace {

// Hold this around each use of the reference registry() returns; the static inside makes only its
// construction thread-safe.
std::mutex registryMutex;
std::map<std::string, CGSize>& registry() {
    static std::map<std::string, CGSize> sizes;
    return sizes;
}

// Reads width and height from a PNG's IHDR chunk.
std::optional<CGSize> pngSize(const std::filesystem::path& path) {
    FileReading file = openFileForReading(path, ImageHeader::maximumFileSize);
    // 24 bytes reach just past the size: signature in 0 to 7, chunk length and type in 8 to 15,
    // width in 16 to 19, height in 20 to 23. A shorter file gives no size.
    std::array<unsigned char, 24> header{};
    if (file.readSome(reinterpret_cast<char*>(header.data()), header.size()) != header.size())
        return std::nullopt;
    static const std::array<unsigned char, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(signature.begin(), signature.end(), header.begin())) return std::nullopt;
    // Big-endian: bytes 00 00 01 2C give 300.
    auto be32 = [&](size_t at) {
        return (uint32_t(header[at]) << 24) | (uint32_t(header[at + 1]) << 16) |
               (uint32_t(header[at + 2]) << 8) | uint32_t(header[at + 3]);
    };
    return CGSize{static_cast<CGFloat>(be32(16)), static_cast<CGFloat>(be32(20))};
}

// A name may carry its ".png", as "t.png" does; the file is found either way.
CGSize bundleImageSize(std::string name) {
    if (name.ends_with(".png")) name.resize(name.size() - 4);
    if (auto path = Bundle::main().pathForResource(name + "@2x", "png")) {
        if (auto size = pngSize(*path)) return {size->width / 2, size->height / 2};
    }
    if (auto path = Bundle::main().pathForResource(name, "png")) {
        if (auto size = pngSize(*path)) return *size;
    }
    return CGSizeZero;
}

}  // namespace

std::shared_ptr<UIImage> UIImage::imageNamed(const std::string& name) {
    if (name.empty()) return nullptr;
    {
        // Names match exactly here: "t" and "t.png" are separate entries, though the bundle
        // look-up treats them alike. The lock ends before the bundle is read, so file access does
        // not hold up other threads.
        std::lock_guard lock(registryMutex);
        auto it = registry().find(name);
        if (it != registry().end()) return std::make_shared<UIImage>(name, it->second);
    }
    return std::make_shared<UIImage>(name, bundleImageSize(name));
}

void UIImage::registerNamedImage(const std::string& name, CGSize size) {
    std::lock_guard lock(registryMutex);
    registry()[name] = size;
}

void UIImage::clearRegisteredImages() {
    std::lock_guard lock(registryMutex);
    registry().clear();
}

std::shared_ptr<UIImage> UIImage::imageWithColor(const UIColor& color, CGSize size) {
    auto image = std::make_shared<UIImage>("", size);
    image->fillColor_ = color;
    return image;
}

std::shared_ptr<UIImage> UIImage::imageWithCGImage(std::shared_ptr<const CGImage> pixels, CGFloat scale,
                                                   UIImageOrientation orientation) {
    CGSize size;
    if (pixels && scale > 0) {
        size = {pixels->width() / scale, pixels->height() / scale};
        bool sideways = orientation == UIImageOrientation::Left || orientation == UIImageOrientation::Right ||
                        orientation == UIImageOrientation::LeftMirrored ||
                        orientation == UIImageOrientation::RightMirrored;
        // 400 × 300 pixels at scale 2 are 200 × 150 points, and 150 × 200 when sideways; the
        // pixels stay as stored.
        if (sideways) std::swap(size.width, size.height);
    }
    auto image = std::make_shared<UIImage>("", size, scale);
    image->pixels_ = std::move(pixels);
    image->orientation_ = orientation;
    return image;
}

std::shared_ptr<UIImage> UIImage::resizableImageWithCapInsets(UIEdgeInsets insets) const {
    auto copy = std::make_shared<UIImage>(name_, size_, scale_);
    // Fields the constructor does not take are carried over by hand: one added to the class and
    // left out here is lost by each method that copies an image. The pixels are shared, not
    // duplicated.
    copy->fillColor_ = fillColor_;
    copy->pixels_ = pixels_;
    copy->orientation_ = orientation_;
    copy->capInsets_ = insets;
    copy->renderingMode_ = renderingMode_;
    copy->address_ = address_;
    return copy;
}

std::shared_ptr<UIImage> UIImage::imageWithRenderingMode(UIImageRenderingMode mode) const {
    auto copy = resizableImageWithCapInsets(capInsets_);
    copy->renderingMode_ = mode;
    return copy;
}

std::shared_ptr<UIImage> UIImage::imageLoadedFrom(const std::string& address) const {
    auto copy = resizableImageWithCapInsets(capInsets_);
    copy->address_ = address;
    return copy;
}

std::string UIImage::displayName() const {
    // The address comes first because a copy from imageLoadedFrom() keeps its name too.
    if (!address_.empty()) return address_;
    if (!name_.empty()) return name_;
    if (fillColor_) return "colour " + fillColor_->hexString();
    return "image";
}
