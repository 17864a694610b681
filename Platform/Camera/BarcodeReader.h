#pragma once

#include <string>
#include <vector>

#include "Platform/Camera/GreyBitmap.h"

// One code found in a picture: its kind as the reader names it ("QR-Code", "EAN-13", ...), how
// many scan lines agreed on it, and its text.
struct BarcodeSymbol {
    std::string type;
    int quality = 0;
    std::string data;

    bool isQRCode() const { return type == "QR-Code"; }
};

// Reads QR and bar codes in grey pictures with zbar: default symbologies, every line across and
// down. Keeps the size of each picture it scanned, as the camera component records what it did.
//
//   BarcodeReader reader;
//   for (const auto& symbol : reader.scan(GreyBitmap::drawn(*image, 640, 480))) ...
class BarcodeReader {
public:
    struct ScanSize {
        size_t width = 0;
        size_t height = 0;
        bool operator==(const ScanSize&) const = default;
    };

    std::vector<BarcodeSymbol> scan(const GreyBitmap& bitmap);

    const std::vector<ScanSize>& scannedSizes() const { return scannedSizes_; }

private:
    std::vector<ScanSize> scannedSizes_;
};
