#pragma once

#include <memory>

#include "Platform/Graphics/CGImage.h"
#include "Platform/UIKit/Geometry.h"
#include "Platform/UIKit/UIColor.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

// A bitmap to draw into, as Core Graphics gives one: `size` points at `scale` pixels per point,
// transparent at first. User space is in points with the origin at the bottom left and y going
// up, until the transform is changed. Drawing happens on one thread; not copyable.
//
//   CGContext context({2, 2}, 1);
//   context.fillRect(CGRectMake(0, 0, 2, 1), UIColor::redColor());   // the bottom row
//   auto pixels = context.makeImage();
class CGContext {
public:
    CGContext(CGSize size, CGFloat scale);
    ~CGContext();
    CGContext(const CGContext&) = delete;
    CGContext& operator=(const CGContext&) = delete;

    CGSize size() const { return size_; }
    CGFloat scale() const { return scale_; }

    void saveGState();
    void restoreGState();
    // `transform` applies to user coordinates before the current transform.
    void concatCTM(CGAffineTransform transform);
    void translateCTM(CGFloat tx, CGFloat ty);
    void scaleCTM(CGFloat sx, CGFloat sy);

    void fillRect(CGRect rect, const UIColor& color);
    // Stretches the pixels over `rect`, their top row at the rectangle's top in user space
    // (its larger y while the origin is at the bottom left).
    void drawImage(CGRect rect, const CGImage& image);

    // A copy of the pixels drawn so far.
    std::shared_ptr<const CGImage> makeImage();

private:
    CGSize size_;
    CGFloat scale_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cairo_ = nullptr;
};
