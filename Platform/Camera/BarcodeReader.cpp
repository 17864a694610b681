/*
 * Passes a grey bitmap to zbar and copies out each symbol it finds. A scanner and an image are
 * made for each call and freed on every return path by their deleters, so only the list of sizes
 * lasts between calls.
 */
#include "Platform/Camera/BarcodeReader.h"

#include <zbar.h>

#include <memory>

namespace {

struct ScannerDeleter {
    void operator()(zbar::zbar_image_scanner_t* scanner) const { zbar::zbar_image_scanner_destroy(scanner); }
};
struct ImageDeleter {
    void operator()(zbar::zbar_image_t* image) const { zbar::zbar_image_destroy(image); }
};

}  // namespace

std::vector<BarcodeSymbol> BarcodeReader::scan(const GreyBitmap& bitmap) {
    // Noted before the check below, so empty or short bitmaps are listed too.
    scannedSizes_.push_back({bitmap.width, bitmap.height});
    std::vector<BarcodeSymbol> symbols;
    // zbar is told width times height bytes, so a shorter buffer would be read past its end.
    if (bitmap.width == 0 || bitmap.height == 0 || bitmap.pixels.size() < bitmap.width * bitmap.height)
        return symbols;

    std::unique_ptr<zbar::zbar_image_scanner_t, ScannerDeleter> scanner(zbar::zbar_image_scanner_create());
    zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_NONE, zbar::ZBAR_CFG_X_DENSITY, 1);
    zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_NONE, zbar::ZBAR_CFG_Y_DENSITY, 1);

    std::unique_ptr<zbar::zbar_image_t, ImageDeleter> image(zbar::zbar_image_create());
    // Y800 is one grey byte per pixel, which matches the length passed below.
    zbar::zbar_image_set_format(image.get(), zbar_fourcc('Y', '8', '0', '0'));
    zbar::zbar_image_set_size(image.get(), static_cast<unsigned>(bitmap.width),
                              static_cast<unsigned>(bitmap.height));
    // zbar only reads the pixels; no cleanup handler, the bitmap stays ours.
    zbar::zbar_image_set_data(image.get(), bitmap.pixels.data(), bitmap.width * bitmap.height, nullptr);

    // Zero means no symbol and a negative result means failure; both give an empty list.
    if (zbar::zbar_scan_image(scanner.get(), image.get()) <= 0) return symbols;
    for (const zbar::zbar_symbol_t* symbol = zbar::zbar_image_first_symbol(image.get()); symbol;
         symbol = zbar::zbar_symbol_next(symbol)) {
        // The text belongs to the image and is copied before the image is freed. The explicit
        // length keeps zero bytes inside it.
        const char* data = zbar::zbar_symbol_get_data(symbol);
        symbols.push_back({zbar::zbar_get_symbol_name(zbar::zbar_symbol_get_type(symbol)),
                           zbar::zbar_symbol_get_quality(symbol),
                           std::string(data ? data : "", zbar::zbar_symbol_get_data_length(symbol))});
    }
    return symbols;
}
