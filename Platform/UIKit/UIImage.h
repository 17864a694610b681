#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Platform/Foundation/Object.h"
#include "Platform/UIKit/Geometry.h"
#include "Platform/UIKit/UIColor.h"

enum class UIImageRenderingMode { Automatic, AlwaysOriginal, AlwaysTemplate };

// How stored pixels are turned to be seen upright, as a camera records it.
enum class UIImageOrientation {
    Up,
    Down,
    Left,
    Right,
    UpMirrored,
    DownMirrored,
    LeftMirrored,
    RightMirrored
};

class CGImage;

// An image as a screen knows it: its name (or the colour it was filled with) and its size in
// points. No pixels: what a person would see is described by the name.
class UIImage : public Object {
public:
    UIImage(std::string name, CGSize size, CGFloat scale = 1)
        : name_(std::move(name)), size_(size), scale_(scale) {}

    // The bundle's image of that name. The size comes from registerNamedImage() or else from the
    // PNG header of "<name>@2x.png" (halved) or "<name>.png" in the bundle; an image the headless
    // bundle does not carry is 0 × 0 but still named, so screens can show which picture they set.
    // An empty name gives no image.
    static std::shared_ptr<UIImage> imageNamed(const std::string& name);
    static void registerNamedImage(const std::string& name, CGSize size);
    static void clearRegisteredImages();

    // A picture filled with one colour, as made for backgrounds.
    static std::shared_ptr<UIImage> imageWithColor(const UIColor& color, CGSize size = {1, 1});

    // A picture of drawn or decoded pixels. Its size in points is the pixel size over `scale`,
    // width and height swapped for the left and right orientations.
    static std::shared_ptr<UIImage> imageWithCGImage(std::shared_ptr<const CGImage> pixels, CGFloat scale = 1,
                                                     UIImageOrientation orientation = UIImageOrientation::Up);

    std::shared_ptr<UIImage> resizableImageWithCapInsets(UIEdgeInsets insets) const;
    std::shared_ptr<UIImage> imageWithRenderingMode(UIImageRenderingMode mode) const;
    // The same picture, known by the address it was loaded from wherever it goes next (an
    // enlarged copy shows the address as the small one does).
    std::shared_ptr<UIImage> imageLoadedFrom(const std::string& address) const;

    const std::string& name() const { return name_; }
    CGSize size() const { return size_; }
    CGFloat scale() const { return scale_; }
    const std::optional<UIColor>& fillColor() const { return fillColor_; }
    UIEdgeInsets capInsets() const { return capInsets_; }
    UIImageRenderingMode renderingMode() const { return renderingMode_; }
    // The pixels, when the picture has any (named and colour pictures have none).
    const std::shared_ptr<const CGImage>& cgImage() const { return pixels_; }
    UIImageOrientation imageOrientation() const { return orientation_; }

    // Where a loaded picture came from; empty for others.
    const std::string& address() const { return address_; }

    // What a person sees: a loaded picture's address, else the name, or "colour #RRGGBB" for a
    // filled picture.
    std::string displayName() const;

    std::string className() const override { return "UIImage"; }

private:
    std::string name_;
    std::string address_;
    CGSize size_;
    CGFloat scale_ = 1;
    std::optional<UIColor> fillColor_;
    UIEdgeInsets capInsets_;
    UIImageRenderingMode renderingMode_ = UIImageRenderingMode::Automatic;
    std::shared_ptr<const CGImage> pixels_;
    UIImageOrientation orientation_ = UIImageOrientation::Up;
};

using UIImagePtr = std::shared_ptr<UIImage>;
