#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Platform/Camera/BarcodeReader.h"

class CGImage;

// How the scanner reads a still picture: grey, its longer side at most 640 pixels, once more at
// half that size when nothing was found in a big picture; QR codes win over bar codes, and a bar
// code needs a quality of at least 10.
namespace ScanCodeImageDecoder {

// The text of the first code kept; none when the picture holds no readable code.
std::optional<std::string> firstCode(const CGImage& picture, BarcodeReader& reader);
// Of the symbols found: every QR code if there is one, else the bar codes of the highest
// quality when it is at least 10; the first of these.
std::optional<BarcodeSymbol> chosenSymbol(const std::vector<BarcodeSymbol>& symbols);

}  // namespace ScanCodeImageDecoder
