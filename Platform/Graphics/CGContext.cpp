#include "Platform/Graphics/CGContext.h"

#include <cairo.h>

#include <cmath>
#include <cstring>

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
