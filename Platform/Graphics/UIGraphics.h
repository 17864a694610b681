#pragma once

#include "Platform/Graphics/CGContext.h"
#include "Platform/UIKit/UIImage.h"

// Image contexts as UIKit offers them: a stack per thread of bitmaps whose user space has the
// origin at the top left and y going down, the picture of the top one taken as an image.
//
//   UIGraphicsBeginImageContextWithOptions({40, 40}, false, 1);
//   UIImageDrawInRect(*photo, CGRectMake(0, 0, 40, 40));
//   auto thumbnail = UIGraphicsGetImageFromCurrentImageContext();
//   UIGraphicsEndImageContext();

// `scale` 0 means the main screen's scale. An opaque context starts black, any other clear.
void UIGraphicsBeginImageContextWithOptions(CGSize size, bool opaque, CGFloat scale);
void UIGraphicsBeginImageContext(CGSize size);
// The top context of this thread, or null.
CGContext* UIGraphicsGetCurrentContext();
// The top context's picture at its scale; null without a context.
UIImagePtr UIGraphicsGetImageFromCurrentImageContext();
void UIGraphicsEndImageContext();

// Draws `image` upright, stretched over `rect` of the current context: its pixels turned by its
// orientation, or its colour. A picture that is only a name has nothing to draw.
void UIImageDrawInRect(const UIImage& image, CGRect rect);
// The same into `context`, whose user space has y going down (an image context, a layer's).
void UIImageDrawInContext(CGContext& context, const UIImage& image, CGRect rect);

// What turns a picture's stored pixels upright in a y-up space of the picture's `size`: the
// pixels are drawn into (0, 0, h, w) for the left and right orientations and (0, 0, w, h)
// otherwise.
CGAffineTransform UIImageOrientationTransform(UIImageOrientation orientation, CGSize size);
// Whether the stored pixels lie sideways (left and right orientations, mirrored or not).
bool UIImageOrientationIsSideways(UIImageOrientation orientation);
