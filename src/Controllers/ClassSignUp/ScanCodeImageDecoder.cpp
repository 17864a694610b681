/*
 * Draws the picture into a grey bitmap small enough to scan quickly, passes the reader's symbols
 * through chosenSymbol and returns the kept symbol's text, with one retry at half size before
 * giving up.
 */
#include "Controllers/ClassSignUp/ScanCodeImageDecoder.h"

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/CGImage.h"

namespace {

constexpr size_t kLongestSide = 640;
constexpr int kLeastBarCodeQuality = 10;

// The floor of 1 keeps a very thin picture from becoming an empty bitmap: 3000 by 1 gives a height
// of about 0.21, which rounds to 0.
size_t scaled(size_t side, double factor) {
    return std::max<size_t>(1, static_cast<size_t>(std::lround(static_cast<double>(side) * factor)));
}

}  // namespace

namespace ScanCodeImageDecoder {

std::optional<BarcodeSymbol> chosenSymbol(const std::vector<BarcodeSymbol>& symbols) {
    auto qr =
        std::find_if(symbols.begin(), symbols.end(), [](const auto& symbol) { return symbol.isQRCode(); });
    if (qr != symbols.end()) return *qr;
    auto best = std::max_element(symbols.begin(), symbols.end(),
                                 [](const auto& a, const auto& b) { return a.quality < b.quality; });
    if (best == symbols.end() || best->quality < kLeastBarCodeQuality) return std::nullopt;
    return *best;
}

std::optional<std::string> firstCode(const CGImage& picture, BarcodeReader& reader) {
    size_t width = picture.width();
    size_t height = picture.height();
    if (width == 0 || height == 0) return std::nullopt;
    // A 1280 by 720 picture gets a factor of 0.5 and is scanned at 640 by 360. The cap of 1.0
    // keeps smaller pictures from being enlarged.
    double factor =
        std::min(1.0, static_cast<double>(kLongestSide) / static_cast<double>(std::max(width, height)));
    size_t scanWidth = scaled(width, factor);
    size_t scanHeight = scaled(height, factor);
    auto found = chosenSymbol(reader.scan(GreyBitmap::drawn(picture, scanWidth, scanHeight)));
    if (!found && width >= kLongestSide && height >= kLongestSide)
        found = chosenSymbol(reader.scan(GreyBitmap::drawn(picture, scanWidth / 2, scanHeight / 2)));
    if (!found) return std::nullopt;
    return found->data;
}

}  // namespace ScanCodeImageDecoder
