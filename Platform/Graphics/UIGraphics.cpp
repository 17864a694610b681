/*
 * Keeps a stack of image contexts for each thread and draws pictures into the top one or into a
 * given context. Beginning a context pushes it with its y axis flipped to run downwards, and
 * ending it pops it, so an image must be taken before the end call. Drawing a picture flips the
 * axis back over the target rectangle, then applies the turn and mirroring of its orientation.
 */
#include "Platform/Graphics/UIGraphics.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "Platform/UIKit/UIScreen.h"

namespace {

// Being thread-local, a context begun on one thread is not seen on another, so begin, draw and end
// belong on the same thread.
thread_local std::vector<std::unique_ptr<CGContext>> contexts;

}  // namespace

void UIGraphicsBeginImageContextWithOptions(CGSize size, bool opaque, CGFloat scale) {
    if (scale <= 0) scale = UIScreen::mainScreen().scale();
    auto context = std::make_unique<CGContext>(size, scale);
    if (opaque) context->fillRect({{0, 0}, size}, UIColor::blackColor());
    // UIKit's user space: y down from the top edge.
    context->translateCTM(0, size.height);
    // Together with the translation this maps y to height - y: at height 100, y 10 becomes 90.
    context->scaleCTM(1, -1);
    contexts.push_back(std::move(context));
}

void UIGraphicsBeginImageContext(CGSize size) {
    UIGraphicsBeginImageContextWithOptions(size, false, 1);
}

CGContext* UIGraphicsGetCurrentContext() {
    // The stack keeps ownership; the pointer dangles once this context is ended.
    return contexts.empty() ? nullptr : contexts.back().get();
}

UIImagePtr UIGraphicsGetImageFromCurrentImageContext() {
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!context) return nullptr;
    return UIImage::imageWithCGImage(context->makeImage(), context->scale());
}

void UIGraphicsEndImageContext() {
    if (!contexts.empty()) contexts.pop_back();
}

bool UIImageOrientationIsSideways(UIImageOrientation orientation) {
    switch (orientation) {
        case UIImageOrientation::Left:
        case UIImageOrientation::Right:
        case UIImageOrientation::LeftMirrored:
        case UIImageOrientation::RightMirrored:
            return true;
        default:
            return false;
    }
}

// Maps the stored picture's y-up space onto the upright one, whose size is given. Each later call
// acts on points earlier, so the mirroring of the second switch happens before the turn of the
// first. For Right at 30 by 40, the stored picture is 40 by 30 and (x, y) goes to (y, 40 - x), so
// its corner (40, 30) lands on (30, 0).
CGAffineTransform UIImageOrientationTransform(UIImageOrientation orientation, CGSize size) {
    using enum UIImageOrientation;
    const CGFloat w = size.width;
    const CGFloat h = size.height;
    CGAffineTransform t = CGAffineTransformIdentity;
    switch (orientation) {
        case Down:
        case DownMirrored:
            t = CGAffineTransformRotate(CGAffineTransformTranslate(t, w, h), std::numbers::pi);
            break;
        case Left:
        case LeftMirrored:
            t = CGAffineTransformRotate(CGAffineTransformTranslate(t, w, 0), std::numbers::pi / 2);
            break;
        case Right:
        case RightMirrored:
            t = CGAffineTransformRotate(CGAffineTransformTranslate(t, 0, h), -std::numbers::pi / 2);
            break;
        default:
            break;
    }
    switch (orientation) {
        case UpMirrored:
        case DownMirrored:
            t = CGAffineTransformScale(CGAffineTransformTranslate(t, w, 0), -1, 1);
            break;
        case LeftMirrored:
        case RightMirrored:
            // Mirrored across h, not w, because a sideways picture's stored width is its upright
            // height.
            t = CGAffineTransformScale(CGAffineTransformTranslate(t, h, 0), -1, 1);
            break;
        default:
            break;
    }
    return t;
}

void UIImageDrawInRect(const UIImage& image, CGRect rect) {
    if (CGContext* context = UIGraphicsGetCurrentContext()) UIImageDrawInContext(*context, image, rect);
}

void UIImageDrawInContext(CGContext& contextRef, const UIImage& image, CGRect rect) {
    CGContext* context = &contextRef;
    if (image.fillColor()) {
        context->fillRect(rect, *image.fillColor());
        return;
    }
    const auto& pixels = image.cgImage();
    const CGSize size = image.size();
    // Also keeps the divisions by the size below from dividing by zero.
    if (!pixels || size.width <= 0 || size.height <= 0) return;
    context->saveGState();
    // From here a y-up space of the picture's own size, laid over `rect`.
    context->translateCTM(rect.origin.x, rect.origin.y + rect.size.height);
    // For a 30 by 40 picture in a 60 by 80 rectangle at (10, 20), the scale is (2, -2): (0, 0)
    // lands on (10, 100) and (30, 40) on (70, 20).
    context->scaleCTM(rect.size.width / size.width, -rect.size.height / size.height);
    context->concatCTM(UIImageOrientationTransform(image.imageOrientation(), size));
    // The target has the stored picture's shape, so the sides are swapped when the orientation
    // transform will turn it by a quarter.
    CGRect target = UIImageOrientationIsSideways(image.imageOrientation())
                        ? CGRectMake(0, 0, size.height, size.width)
                        : CGRectMake(0, 0, size.width, size.height);
    context->drawImage(target, *pixels);
    context->restoreGState();
}
