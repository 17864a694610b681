#pragma once

#include <memory>

#include "Platform/Graphics/CGImage.h"
#include "Platform/Graphics/CGPath.h"
#include "Platform/UIKit/Geometry.h"
#include "Platform/UIKit/UIColor.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

enum class CGLineCap { Butt, Round, Square };
enum class CGLineJoin { Miter, Round, Bevel };
// Core Graphics' numbering: 16 clears whatever is drawn over.
enum class CGBlendMode { Normal = 0, Clear = 16 };

// A bitmap to draw into, as Core Graphics gives one: `size` points at `scale` pixels per point,
// transparent at first. User space is in points with the origin at the bottom left and y going
// up, until the transform is changed. A transform that flattens the space (a zero scale) draws
// nothing until the state it was made in is restored, as Core Graphics does. Drawing happens on
// one thread; not copyable.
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

    // Stroke attributes belong to the saved state; the path does not, and stroking consumes it.
    void setLineWidth(CGFloat width);
    void setStrokeColor(const UIColor& color);
    void setLineCap(CGLineCap cap);
    void setLineJoin(CGLineJoin join);
    void setBlendMode(CGBlendMode mode);

    void beginPath();
    void moveToPoint(CGPoint point);
    void addLineToPoint(CGPoint point);
    void addPath(const CGMutablePath& path);
    void strokePath();
    void strokeRect(CGRect rect);
    void strokeEllipseInRect(CGRect rect);

    // Later drawing only reaches `rect` until the state is restored.
    void clipToRect(CGRect rect);
    // Makes `rect` transparent.
    void clearRect(CGRect rect);
    void fillRect(CGRect rect, const UIColor& color);
    // Stretches the pixels over `rect`, their top row at the rectangle's top in user space
    // (its larger y while the origin is at the bottom left).
    void drawImage(CGRect rect, const CGImage& image);

    // A copy of the pixels drawn so far.
    std::shared_ptr<const CGImage> makeImage();

private:
    // Cairo takes no transform it cannot invert: asked for one, it stops drawing for good.
    void applyTransform(CGAffineTransform transform);
    bool flattened() const { return flattenedAtDepth_ >= 0; }

    CGSize size_;
    CGFloat scale_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cairo_ = nullptr;
    int saveDepth_ = 0;
    // The save depth where the transform flattened the space; -1 while it does not.
    int flattenedAtDepth_ = -1;
};
