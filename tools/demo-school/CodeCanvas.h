#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CGImage;

// A white picture that tests and the demo school draw class codes on, as a printed sheet or a
// photo of one would show them: QR codes (libqrencode) and EAN-13 bar codes.
//
//   CodeCanvas canvas(400, 300);
//   canvas.drawQRCode("C1701", 20, 20, 6);
//   canvas.drawEAN13("690123456789", 200, 40, 2, 80);
//   auto photo = canvas.picture();
class CodeCanvas {
public:
    CodeCanvas(size_t width, size_t height);

    // The code's modules `moduleSize` pixels square from (x, y), with its quiet zone drawn white.
    void drawQRCode(const std::string& text, size_t x, size_t y, size_t moduleSize);
    // `digits`: the first 12 digits; the check digit is added. Bars `moduleWidth` wide and
    // `height` high from (x, y).
    void drawEAN13(const std::string& digits, size_t x, size_t y, size_t moduleWidth, size_t height);

    std::shared_ptr<CGImage> picture() const;
    // The picture as a PNG file's bytes.
    std::string png() const;

private:
    void fill(size_t x, size_t y, size_t width, size_t height, bool dark);

    size_t width_;
    size_t height_;
    std::vector<uint32_t> words_;
};
