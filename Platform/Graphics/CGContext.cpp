#include "Platform/Graphics/CGContext.h"

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <numbers>

namespace {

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
    cairo_translate(cairo_, 0, height);
    cairo_scale(cairo_, scale, -scale);
}

CGContext::~CGContext() {
    cairo_destroy(cairo_);
    cairo_surface_destroy(surface_);
}

void CGContext::saveGState() {
    cairo_save(cairo_);
}

void CGContext::restoreGState() {
    cairo_restore(cairo_);
}

void CGContext::concatCTM(CGAffineTransform t) {
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, t.a, t.b, t.c, t.d, t.tx, t.ty);
    cairo_transform(cairo_, &matrix);
}

void CGContext::translateCTM(CGFloat tx, CGFloat ty) {
    cairo_translate(cairo_, tx, ty);
}

void CGContext::scaleCTM(CGFloat sx, CGFloat sy) {
    cairo_scale(cairo_, sx, sy);
}

void CGContext::setLineWidth(CGFloat width) {
    cairo_set_line_width(cairo_, width);
}

void CGContext::setStrokeColor(const UIColor& color) {
    cairo_set_source_rgba(cairo_, color.red(), color.green(), color.blue(), color.alpha());
}

void CGContext::setLineCap(CGLineCap cap) {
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
    cairo_move_to(cairo_, point.x, point.y);
}

void CGContext::addLineToPoint(CGPoint point) {
    cairo_line_to(cairo_, point.x, point.y);
}

void CGContext::addPath(const CGMutablePath& path) {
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
                if (cairo_has_current_point(cairo_)) cairo_get_current_point(cairo_, &x0, &y0);
                // Cairo knows cubic curves only; this one traces the same quadratic curve.
                cairo_curve_to(cairo_, x0 + 2.0 / 3 * (a.x - x0), y0 + 2.0 / 3 * (a.y - y0),
                               b.x + 2.0 / 3 * (a.x - b.x), b.y + 2.0 / 3 * (a.y - b.y), b.x, b.y);
                break;
            }
            case Kind::Rect:
                cairo_rectangle(cairo_, a.x, a.y, b.x - a.x, b.y - a.y);
                break;
            case Kind::Ellipse: {
                double width = b.x - a.x, height = b.y - a.y;
                cairo_new_sub_path(cairo_);
                if (width <= 0 || height <= 0) {
                    // A flat ellipse is the segment it collapses to; Cairo cannot scale by zero.
                    cairo_move_to(cairo_, a.x, a.y);
                    cairo_line_to(cairo_, b.x, b.y);
                    break;
                }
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
    cairo_stroke(cairo_);
}

void CGContext::strokeRect(CGRect rect) {
    CGMutablePath path;
    path.addRect(rect);
    cairo_new_path(cairo_);
    addPath(path);
    cairo_stroke(cairo_);
}

void CGContext::strokeEllipseInRect(CGRect rect) {
    CGMutablePath path;
    path.addEllipseInRect(rect);
    cairo_new_path(cairo_);
    addPath(path);
    cairo_stroke(cairo_);
}

void CGContext::clipToRect(CGRect rect) {
    cairo_new_path(cairo_);
    cairo_rectangle(cairo_, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    cairo_clip(cairo_);
}

void CGContext::clearRect(CGRect rect) {
    cairo_save(cairo_);
    cairo_set_operator(cairo_, CAIRO_OPERATOR_CLEAR);
    cairo_new_path(cairo_);
    cairo_rectangle(cairo_, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    cairo_fill(cairo_);
    cairo_restore(cairo_);
}

void CGContext::fillRect(CGRect rect, const UIColor& color) {
    cairo_save(cairo_);
    cairo_set_source_rgba(cairo_, color.red(), color.green(), color.blue(), color.alpha());
    cairo_rectangle(cairo_, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    cairo_fill(cairo_);
    cairo_restore(cairo_);
}

void CGContext::drawImage(CGRect rect, const CGImage& image) {
    if (image.width() == 0 || image.height() == 0) return;
    auto width = static_cast<int>(image.width());
    auto height = static_cast<int>(image.height());
    // Cairo only reads the source; the words stay untouched.
    auto* data = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(image.words().data()));
    cairo_surface_t* source =
        cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, width, height, width * 4);
    cairo_save(cairo_);
    cairo_translate(cairo_, rect.origin.x, rect.origin.y + rect.size.height);
    cairo_scale(cairo_, rect.size.width / width, -rect.size.height / height);
    cairo_set_source_surface(cairo_, source, 0, 0);
    // Padding keeps the edges from fading into transparency when the picture is stretched.
    cairo_pattern_set_extend(cairo_get_source(cairo_), CAIRO_EXTEND_PAD);
    cairo_rectangle(cairo_, 0, 0, width, height);
    cairo_fill(cairo_);
    cairo_restore(cairo_);
    cairo_surface_destroy(source);
}

std::shared_ptr<const CGImage> CGContext::makeImage() {
    cairo_surface_flush(surface_);
    auto width = static_cast<size_t>(cairo_image_surface_get_width(surface_));
    auto height = static_cast<size_t>(cairo_image_surface_get_height(surface_));
    auto stride = static_cast<size_t>(cairo_image_surface_get_stride(surface_));
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    std::vector<uint32_t> words(width * height);
    for (size_t row = 0; row < height; ++row) {
        std::memcpy(words.data() + row * width, data + row * stride, width * 4);
    }
    return std::make_shared<CGImage>(width, height, std::move(words));
}
