/*
 * Makes pictures, mostly by drawing into off-screen contexts. The three scaling functions share
 * redrawn and differ only in the scale they pass; iconGlyphImage draws its glyph in the same kind
 * of context. A begun image context stays the current one until it is ended, so begin and end must
 * stay paired. fixOrientation uses a bitmap of its own instead.
 */
#include "Categories/ImageUtil.h"

#include <algorithm>

#include "Categories/IconFont.h"
#include "Platform/Graphics/UIGraphics.h"

namespace {

UIImagePtr redrawn(const UIImagePtr& image, CGSize size, CGFloat scale) {
    if (!image) return nullptr;
    UIGraphicsBeginImageContextWithOptions(size, false, scale);
    UIImageDrawInRect(*image, CGRectMake(0, 0, size.width, size.height));
    auto result = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return result;
}

}  // namespace

UIImagePtr imageWithColor(const UIColor& color) {
    return UIImage::imageWithColor(color, {1, 1});
}

UIImagePtr imageByScalingToSize(const UIImagePtr& image, CGSize size) {
    return redrawn(image, size, 1);
}

UIImagePtr imageWithImageSimple(const UIImagePtr& image, CGSize scaledToSize) {
    return redrawn(image, scaledToSize, 1);
}

UIImagePtr scaleImage(const UIImagePtr& image, CGSize toSize) {
    return redrawn(image, toSize, 0);
}

UIImagePtr fixOrientation(const UIImagePtr& image) {
    if (!image || image->imageOrientation() == UIImageOrientation::Up || !image->cgImage()) return image;
    const CGSize size = image->size();
    const auto& pixels = *image->cgImage();
    // A bitmap of the upright picture's size in pixels, in Core Graphics' y-up space.
    CGContext context({size.width * image->scale(), size.height * image->scale()}, 1);
    context.scaleCTM(image->scale(), image->scale());
    context.concatCTM(UIImageOrientationTransform(image->imageOrientation(), size));
    // The target is in the stored picture's axes, before the turn: a sideways picture 30 wide and
    // 40 high when upright is drawn into 40 × 30.
    CGRect target = UIImageOrientationIsSideways(image->imageOrientation())
                        ? CGRectMake(0, 0, size.height, size.width)
                        : CGRectMake(0, 0, size.width, size.height);
    context.drawImage(target, pixels);
    return UIImage::imageWithCGImage(context.makeImage(), image->scale());
}

UIImagePtr iconGlyphImage(const std::string& glyph, CGSize size) {
    if (size.width <= 0 || size.height <= 0) return nullptr;
    CGFloat side = std::min(size.width, size.height);
    // A 30 × 20 size gives a side of 20 at x = 5, y = 0.
    CGRect em = CGRectMake((size.width - side) / 2, (size.height - side) / 2, side, side);
    UIGraphicsBeginImageContextWithOptions(size, false, 0);
    bool drawn = IconFont::drawGlyph(*UIGraphicsGetCurrentContext(), glyph, em, UIColor::darkGrayColor());
    // The picture must be taken before the context ends, and an unknown glyph still runs on to the
    // end call.
    auto image = drawn ? UIGraphicsGetImageFromCurrentImageContext() : nullptr;
    UIGraphicsEndImageContext();
    return image;
}
