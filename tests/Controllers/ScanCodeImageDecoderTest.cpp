/*
 * Checks which code is chosen among the symbols read from a picture, and at which sizes a picture
 * is scanned. The first test hands made-up symbols straight to the choice. The others draw a
 * picture, run the whole search with a fresh reader and compare the sizes that reader recorded.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Controllers/ClassSignUp/ScanCodeImageDecoder.h"
#include "Platform/Graphics/CGImage.h"
#include "demo-school/CodeCanvas.h"

namespace {

using ScanSize = BarcodeReader::ScanSize;

BarcodeSymbol qr(const std::string& data) {
    return {"QR-Code", 1, data};
}
BarcodeSymbol bar(const std::string& data, int quality) {
    return {"EAN-13", quality, data};
}

}  // namespace

TEST(ScanCodeImageDecoderTest, QRCodesWinElseTheBestBarCodeOfQualityTenOrMore) {
    struct Case {
        std::vector<BarcodeSymbol> symbols;
        std::optional<std::string> chosen;
    };
    // A QR code of quality 1 beats a bar code of 80. Between two bar codes of 30 the earlier one
    // wins; 10 is still accepted and 9 is not.
    const Case cases[] = {
        {{bar("B1", 80), qr("Q1"), qr("Q2")}, "Q1"},
        {{bar("B1", 12), bar("B2", 30), bar("B3", 30)}, "B2"},
        {{bar("B1", 10)}, "B1"},
        {{bar("B1", 9), bar("B2", 3)}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Case& c : cases) {
        auto chosen = ScanCodeImageDecoder::chosenSymbol(c.symbols);
        EXPECT_EQ(chosen ? std::optional(chosen->data) : std::nullopt, c.chosen);
    }
}

TEST(ScanCodeImageDecoderTest, PicturesAreScannedAtMost640WideAndBigOnesOnceMoreAtHalfSize) {
    struct Case {
        size_t width;
        size_t height;
        std::vector<ScanSize> scans;
    };
    // The longer side is brought down to 640: 2000 x 1500 shrinks by 0.32 to 640 x 480, and 1500 x
    // 2000 to 480 x 640. Smaller pictures such as 300 x 200 are not enlarged.
    const Case cases[] = {
        {2000, 1500, {{640, 480}, {320, 240}}},
        {1000, 500, {{640, 320}}},
        {1500, 2000, {{480, 640}, {240, 320}}},
        {300, 200, {{300, 200}}},
    };
    for (const Case& c : cases) {
        BarcodeReader reader;
        EXPECT_FALSE(ScanCodeImageDecoder::firstCode(*CodeCanvas(c.width, c.height).picture(), reader));
        EXPECT_EQ(reader.scannedSizes(), c.scans) << c.width << " x " << c.height;
    }
}

TEST(ScanCodeImageDecoderTest, ACodeFoundAtTheFirstSizeNeedsNoSecondScan) {
    CodeCanvas canvas(2000, 1500);
    canvas.drawQRCode("C1701", 100, 100, 30);
    BarcodeReader reader;
    EXPECT_EQ(ScanCodeImageDecoder::firstCode(*canvas.picture(), reader), "C1701");
    EXPECT_EQ(reader.scannedSizes(), (std::vector<ScanSize>{{640, 480}}));
}
