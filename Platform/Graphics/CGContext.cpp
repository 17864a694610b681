/*
 * Draws Core Graphics calls onto one cairo image surface through one cairo context, both made in
 * the constructor and released in the destructor. Transform changes go through applyTransform(),
 * which hands cairo only matrices it can invert and otherwise records the save depth at which the
 * space went flat. From then on the calls that place or draw shapes have no effect, while saves
 * and restores keep counting, until that depth is restored. Cairo has one source for strokes and
 * fills alike, so fillRect() and drawImage() set theirs between a save and a restore. makeImage()
 * copies the pixels out.
 */
#include "Platform/Graphics/CGContext.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <numbers>

namespace {

// The side of the tiles a picture is drawn in: cairo takes no surface over 32767 pixels a side,
// and one near that size scaled down draws nothing, its coordinates past pixman's fixed point.
constexpr size_t kTileSide = 16384;
// The widest picture whose row of bytes cairo can still step over.
constexpr size_t kLargestStridePixels = std::numeric_limits<int>::max() / 4;

struct CairoSurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using CairoSurface = std::unique_ptr<cairo_surface_t, CairoSurfaceRelease>;

// Rounds to the nearest pixel, halves away from zero: 10.5 points at scale 1 give 11 pixels. A
// negative size gives 0, since cairo answers a negative one with an error surface.
int pixels(CGFloat points, CGFloat scale) {
    return std::max(0, static_cast<int>(std::lround(points * scale)));
}

}  // namespace

CGContext::CGContext(CGSize size, CGFloat scale) : size_(size), scale_(scale) {
    int width = pixels(size.width, scale);
    int height = pixels(size.height, scale);
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_ = cairo_create(surface_);
    // Core Graphics' user space: points, y up from the bottom edge.
    translateCTM(0, height);
    // Applies to points before the translation above, which therefore counts in pixels. For 2 × 2
    // points at scale 2, (0, 0) lands at device y 4, the bottom edge, and (0, 2) at 0, the top.
    scaleCTM(scale, -scale);
}

CGContext::~CGContext() {
    cairo_destroy(cairo_);
    cairo_surface_destroy(surface_);
}

void CGContext::saveGState() {
    cairo_save(cairo_);
    ++saveDepth_;
}

void CGContext::restoreGState() {
    // A restore without its save would stop cairo drawing for good.
    if (saveDepth_ == 0) return;
    cairo_restore(cairo_);
    // Compared before the depth drops, so only the restore matching the flattened state lifts it.
    // Flattened at depth 1, a nested save and restore goes to 2 and back without effect; the next
    // restore clears the mark.
    if (flattenedAtDepth_ == saveDepth_) flattenedAtDepth_ = -1;
    --saveDepth_;
}

// Tries the change on a copy of the current matrix and passes it to cairo only if the result is
// finite and invertible. Once flattened, further changes can be ignored, because the restore that
// ends the flattening also brings back the matrix from before it.
void CGContext::applyTransform(CGAffineTransform t) {
    if (flattened()) return;
    cairo_matrix_t change;
    cairo_matrix_init(&change, t.a, t.b, t.c, t.d, t.tx, t.ty);
    cairo_matrix_t whole;
    cairo_get_matrix(cairo_, &whole);
    // The first operand acts first, so `change` applies to user coordinates and the current matrix
    // to its result, the same order cairo_transform() uses.
    cairo_matrix_multiply(&whole, &change, &whole);
    bool finite = std::isfinite(whole.xx) && std::isfinite(whole.yx) && std::isfinite(whole.xy) &&
                  std::isfinite(whole.yy) && std::isfinite(whole.x0) && std::isfinite(whole.y0);
    // Inverting overwrites `whole`, which is only a local copy; the status is all that is wanted.
    if (!finite || cairo_matrix_invert(&whole) != CAIRO_STATUS_SUCCESS) {
        flattenedAtDepth_ = saveDepth_;
        return;
    }
    cairo_transform(cairo_, &change);
}

void CGContext::concatCTM(CGAffineTransform t) {
    applyTransform(t);
}

void CGContext::translateCTM(CGFloat tx, CGFloat ty) {
    applyTransform({1, 0, 0, 1, tx, ty});
}

void CGContext::scaleCTM(CGFloat sx, CGFloat sy) {
    applyTransform({sx, 0, 0, sy, 0, 0});
}

void CGContext::setLineWidth(CGFloat width) {
    cairo_set_line_width(cairo_, width);
}

// Sets the source used by a later stroke, not a colour kept apart for strokes.
void CGContext::setStrokeColor(const UIColor& color) {
    cairo_set_source_rgba(cairo_, color.red(), color.green(), color.blue(), color.alpha());
}

void CGContext::setLineCap(CGLineCap cap) {
    // Indexed by the enumerator's value, so the order must stay that of CGLineCap; the joins below
    // follow CGLineJoin in the same way.
    static const cairo_line_cap_t caps[] = {CAIRO_LINE_CAP_BUTT, CAIRO_LINE_CAP_ROUND, CAIRO_LINE_CAP_SQUARE};
    cairo_set_line_cap(cairo_, caps[static_cast<int>(cap)]);
}

void CGContext::setLineJoin(CGLineJoin join) {
    static const cairo_line_join_t joins[] = {CAIRO_LINE_JOIN_MITER, CAIRO_LINE_JOIN_ROUND,
                                              CAIRO_LINE_JOIN_BEVEL};
    cairo_set_line_join(cairo_, joins[static_cast<int>(join)]);
}

void CGContext::setBlendMode(CGBlendMode mode) {
    cairo_set_operator(cairo_, mode == CGBlendMode::Clear ? CAIRO_OPERATOR_CLEAR : CAIRO_OPERATOR_OVER);
}

void CGContext::beginPath() {
    cairo_new_path(cairo_);
}

void CGContext::moveToPoint(CGPoint point) {
    if (flattened()) return;
    cairo_move_to(cairo_, point.x, point.y);
}

void CGContext::addLineToPoint(CGPoint point) {
    if (flattened()) return;
    cairo_line_to(cairo_, point.x, point.y);
}

void CGContext::addPath(const CGMutablePath& path) {
    if (flattened()) return;
    using Kind = CGMutablePath::ElementKind;
    for (const auto& element : path.elements()) {
        const CGPoint& a = element.first;
        const CGPoint& b = element.second;
        switch (element.kind) {
            case Kind::MoveTo:
                cairo_move_to(cairo_, a.x, a.y);
                break;
            case Kind::LineTo:
                cairo_line_to(cairo_, a.x, a.y);
                break;
            case Kind::QuadCurveTo: {
                double x0 = a.x, y0 = a.y;
                // A quadratic curve starts at the current point; without one it starts at its own
                // control point. From (0, 0) with control (3, 3) and end (6, 0), the cubic's
                // controls become (2, 2) and (4, 2).
                if (cairo_has_current_point(cairo_)) cairo_get_current_point(cairo_, &x0, &y0);
                // Cairo knows cubic curves only; this one traces the same quadratic curve.
                cairo_curve_to(cairo_, x0 + 2.0 / 3 * (a.x - x0), y0 + 2.0 / 3 * (a.y - y0),
                               b.x + 2.0 / 3 * (a.x - b.x), b.y + 2.0 / 3 * (a.y - b.y), b.x, b.y);
                break;
            }
            case Kind::Rect:
                // The element holds two opposite corners, not an origin and a size.
                cairo_rectangle(cairo_, a.x, a.y, b.x - a.x, b.y - a.y);
                break;
            case Kind::Ellipse: {
                double width = b.x - a.x, height = b.y - a.y;
                // Without a new subpath, cairo would join the current point to the start of the
                // arc with a line.
                cairo_new_sub_path(cairo_);
                if (width <= 0 || height <= 0) {
                    // A flat ellipse is the segment it collapses to; Cairo cannot scale by zero.
                    cairo_move_to(cairo_, a.x, a.y);
                    cairo_line_to(cairo_, b.x, b.y);
                    break;
                }
                // The unit circle is stretched into the ellipse by a temporary transform. Cairo's
                // path is not part of the saved state, so the arc outlives the restore, and a
                // later stroke uses the caller's transform, which keeps the line width even.
                cairo_save(cairo_);
                cairo_translate(cairo_, a.x + width / 2, a.y + height / 2);
                cairo_scale(cairo_, width / 2, height / 2);
                cairo_arc(cairo_, 0, 0, 1, 0, 2 * std::numbers::pi);
                cairo_restore(cairo_);
                cairo_close_path(cairo_);
                break;
            }
        }
    }
}

void CGContext::strokePath() {
    if (flattened()) {
        // Drops points added before the space went flat; otherwise they would turn up in the next
        // path stroked after the restore.
        cairo_new_path(cairo_);
        return;
    }
    cairo_stroke(cairo_);
}

void CGContext::strokeRect(CGRect rect) {
    if (flattened()) return;
    CGMutablePath path;
    path.addRect(rect);
    // Discards a path the caller had in progress, which would otherwise be stroked along with the
    // rectangle.
    cairo_new_path(cairo_);
    addPath(path);
    cairo_stroke(cairo_);
}

void CGContext::strokeEllipseInRect(CGRect rect) {
    if (flattened()) return;
    CGMutablePath path;
    path.addEllipseInRect(rect);
    cairo_new_path(cairo_);
    addPath(path);
    cairo_stroke(cairo_);
}

void CGContext::clipToRect(CGRect rect) {
    if (flattened()) return;
    cairo_new_path(cairo_);
    cairo_rectangle(cairo_, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    // Cairo intersects the new clip with the current one, so nested calls can only narrow it;
    // restoring the state widens it again.
    cairo_clip(cairo_);
}

void CGContext::clearRect(CGRect rect) {
    if (flattened()) return;
    // The restore brings back the blend mode, but not a path in progress, which is lost here.
    cairo_save(cairo_);
    cairo_set_operator(cairo_, CAIRO_OPERATOR_CLEAR);
    cairo_new_path(cairo_);
    cairo_rectangle(cairo_, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    cairo_fill(cairo_);
    cairo_restore(cairo_);
}

void CGContext::fillRect(CGRect rect, const UIColor& color) {
    if (flattened()) return;
    cairo_save(cairo_);
    cairo_set_source_rgba(cairo_, color.red(), color.green(), color.blue(), color.alpha());
    cairo_rectangle(cairo_, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    cairo_fill(cairo_);
    cairo_restore(cairo_);
}

void CGContext::drawImage(CGRect rect, const CGImage& image) {
    // An empty or unmeasurable place would leave cairo a matrix it cannot invert, and the
    // context unable to draw again.
    if (flattened() || image.width() == 0 || image.height() == 0 || !std::isnormal(rect.size.width) ||
        !std::isnormal(rect.size.height) || image.width() > kLargestStridePixels)
        return;
    const size_t width = image.width();
    const size_t height = image.height();
    // Cairo only reads the source; the words stay untouched.
    auto* data = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(image.words().data()));
    cairo_save(cairo_);
    cairo_translate(cairo_, rect.origin.x, rect.origin.y + rect.size.height);
    // Makes one unit one picture pixel and turns y downwards from the rectangle's top. For 10 rows
    // over a rectangle from y 0 to 20, the scale is -2: row 0 starts at 20 and the last row ends
    // at 0.
    cairo_scale(cairo_, rect.size.width / static_cast<double>(width), -rect.size.height / static_cast<double>(height));
    // A picture longer than a tile is drawn a tile at a time.
    for (size_t top = 0; top < height; top += kTileSide) {
        for (size_t left = 0; left < width; left += kTileSide) {
            auto tileWidth = static_cast<int>(std::min(kTileSide, width - left));
            auto tileHeight = static_cast<int>(std::min(kTileSide, height - top));
            // A tile is a view into the picture's own words, with no copy: it starts at its first
            // pixel and steps by the whole picture's row. A width of 20000 gives tiles 16384 and
            // 3616 wide.
            CairoSurface tile(cairo_image_surface_create_for_data(data + (top * width + left) * 4, CAIRO_FORMAT_ARGB32,
                                                                  tileWidth, tileHeight, static_cast<int>(width * 4)));
            // Setting a failed surface as the source would put the context itself in error, so the
            // tile is left out instead.
            if (cairo_surface_status(tile.get()) != CAIRO_STATUS_SUCCESS) continue;
            cairo_set_source_surface(cairo_, tile.get(), static_cast<double>(left), static_cast<double>(top));
            // Padding keeps the edges from fading into transparency when the picture is stretched.
            cairo_pattern_set_extend(cairo_get_source(cairo_), CAIRO_EXTEND_PAD);
            cairo_rectangle(cairo_, static_cast<double>(left), static_cast<double>(top), tileWidth, tileHeight);
            cairo_fill(cairo_);
        }
    }
    cairo_restore(cairo_);
}

std::shared_ptr<const CGImage> CGContext::makeImage() {
    // Cairo may still hold pending drawing; it must be flushed before the bytes are read directly.
    cairo_surface_flush(surface_);
    auto width = static_cast<size_t>(cairo_image_surface_get_width(surface_));
    auto height = static_cast<size_t>(cairo_image_surface_get_height(surface_));
    auto stride = static_cast<size_t>(cairo_image_surface_get_stride(surface_));
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    std::vector<uint32_t> words(width * height);
    for (size_t row = 0; row < height; ++row) {
        // Copied by rows because cairo chooses the stride, while CGImage wants rows with no gap
        // between them.
        std::memcpy(words.data() + row * width, data + row * stride, width * 4);
    }
    return std::make_shared<CGImage>(width, height, std::move(words));
}
