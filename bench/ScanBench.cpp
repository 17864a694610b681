// Reading a 2000 × 1500 photo of a class's QR code as the scanner does (grey, scaled to 640 × 480,
// scanned), beside bare zbar scanning the same picture already grey and scaled, which is the least
// any reader has to do.
#include <benchmark/benchmark.h>
#include <zbar.h>

#include <memory>

#include "Controllers/ClassSignUp/ScanCodeImageDecoder.h"
#include "Platform/Graphics/CGImage.h"
#include "demo-school/CodeCanvas.h"

namespace {

std::shared_ptr<CGImage> photo() {
    CodeCanvas canvas(2000, 1500);
    canvas.drawQRCode("C1701", 700, 400, 24);
    return canvas.picture();
}

void BM_ReadPhotoThroughTheScanner(benchmark::State& state) {
    auto picture = photo();
    for (auto _ : state) {
        BarcodeReader reader;
        benchmark::DoNotOptimize(ScanCodeImageDecoder::firstCode(*picture, reader));
    }
}

void BM_BareZbarOnTheScaledGreyPicture(benchmark::State& state) {
    GreyBitmap grey = GreyBitmap::drawn(*photo(), 640, 480);
    zbar::zbar_image_scanner_t* scanner = zbar::zbar_image_scanner_create();
    zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_NONE, zbar::ZBAR_CFG_X_DENSITY, 1);
    zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_NONE, zbar::ZBAR_CFG_Y_DENSITY, 1);
    for (auto _ : state) {
        zbar::zbar_image_t* image = zbar::zbar_image_create();
        zbar::zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
        zbar::zbar_image_set_size(image, 640, 480);
        zbar::zbar_image_set_data(image, grey.pixels.data(), grey.pixels.size(), nullptr);
        benchmark::DoNotOptimize(zbar::zbar_scan_image(scanner, image));
        zbar::zbar_image_destroy(image);
    }
    zbar::zbar_image_scanner_destroy(scanner);
}

}  // namespace

BENCHMARK(BM_ReadPhotoThroughTheScanner)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareZbarOnTheScaledGreyPicture)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
