/*
 * Converts pictures to and from PNG through cairo, with callbacks that write to a string and read
 * from a view in memory. Encoding wraps the stored words in a surface without copying them.
 * Decoding checks the header's claims, reserves memory from the shared budget, lets cairo read the
 * file, then repaints the result into one known pixel format and copies it into a CGImage.
 */
#include "Platform/Graphics/ImageCoding.h"

#include <cairo.h>

#include <cstring>

#include "Platform/Graphics/CGContext.h"
#include "Platform/Graphics/CGImage.h"
#include "Platform/Graphics/DecodingBudget.h"
#include "Platform/Graphics/ImageHeader.h"

namespace {

struct ReadCursor {
    std::string_view data;
    size_t offset = 0;
};

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* cursor = static_cast<ReadCursor*>(closure);
    // offset never passes the data's size, since each advance is checked here first, so the
    // subtraction cannot wrap. A read that is not fully covered fails as a whole and leaves the
    // cursor where it was.
    if (cursor->data.size() - cursor->offset < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, cursor->data.data() + cursor->offset, length);
    cursor->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

std::shared_ptr<const CGImage> pixelsToEncode(const UIImage& image) {
    // Stored pixels win over a fill colour; a colour is rendered only when there are none, and
    // needs a positive size.
    if (image.cgImage()) return image.cgImage();
    if (!image.fillColor() || image.size().width <= 0 || image.size().height <= 0) return nullptr;
    CGContext context(image.size(), image.scale());
    context.fillRect({{0, 0}, image.size()}, *image.fillColor());
    return context.makeImage();
}

}  // namespace

std::string UIImagePNGRepresentation(const UIImage& image) {
    auto pixels = pixelsToEncode(image);
    if (!pixels || pixels->width() == 0 || pixels->height() == 0) return {};
    auto width = static_cast<int>(pixels->width());
    auto height = static_cast<int>(pixels->height());
    auto* data = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(pixels->words().data()));
    // The surface borrows these words, so pixels must stay alive until the surface is destroyed.
    // Nothing draws on it; the const_cast is there because cairo takes a writable pointer.
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, width, height, width * 4);
    std::string png;
    // A failure midway may leave some bytes already appended, so they are dropped and the caller
    // sees an empty string.
    if (cairo_surface_write_to_png_stream(surface, appendBytes, &png) != CAIRO_STATUS_SUCCESS) png.clear();
    cairo_surface_destroy(surface);
    return png;
}

UIImagePtr imageWithPNGData(std::string_view data) {
    auto header = readDecodableHeader(data);
    if (!header) return nullptr;
    // Taken after the header passes its limits and kept until the function returns, so the
    // reservation also covers the repainting and the copy into words.
    auto held = DecodingBudget::shared().hold(header->decodingBytes);
    ReadCursor cursor{data};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(readBytes, &cursor);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        // On failure cairo returns an error surface rather than null, and it may be destroyed like
        // any other.
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // Draw it into a context so every PNG kind ends up as premultiplied 32-bit words.
    auto width = cairo_image_surface_get_width(surface);
    auto height = cairo_image_surface_get_height(surface);
    cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cairo = cairo_create(argb);
    cairo_set_source_surface(cairo, surface, 0, 0);
    cairo_paint(cairo);
    cairo_destroy(cairo);
    // Gone before the copy below, so no more than two pictures of the pixels are held at once.
    cairo_surface_destroy(surface);
    // Cairo requires a flush before a surface's memory is read directly, so that pending drawing
    // has reached it.
    cairo_surface_flush(argb);
    std::vector<uint32_t> words(static_cast<size_t>(width) * height);
    const unsigned char* bytes = cairo_image_surface_get_data(argb);
    auto stride = static_cast<size_t>(cairo_image_surface_get_stride(argb));
    for (size_t row = 0; row < static_cast<size_t>(height); ++row) {
        // Cairo chooses the stride, in bytes, while words is packed without gaps, so rows are
        // copied one by one: at width 5, row 2 starts at word 10.
        std::memcpy(words.data() + row * width, bytes + row * stride, static_cast<size_t>(width) * 4);
    }
    cairo_surface_destroy(argb);
    return UIImage::imageWithCGImage(std::make_shared<CGImage>(width, height, std::move(words)));
}
