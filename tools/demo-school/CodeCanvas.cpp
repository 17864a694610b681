/*
 * Paints QR and EAN-13 codes as blocks of black and white pixels into one row-major word array,
 * then hands it out as a CGImage or as PNG bytes. Both drawing methods first turn their input into
 * dark and light modules, whiten the area with its quiet zone, and paint through fill, which cuts
 * off what lies past the right and bottom edges. A code drawn later covers an earlier one where
 * they overlap.
 */
#include "demo-school/CodeCanvas.h"

#include <qrencode.h>

#include <stdexcept>

#include "Platform/Graphics/CGImage.h"
#include "Platform/Graphics/ImageCoding.h"
#include "Platform/UIKit/UIImage.h"

namespace {

constexpr uint32_t kWhiteWord = 0xffffffff;
constexpr uint32_t kBlackWord = 0xff000000;
constexpr size_t kQuietModules = 4;

// The seven modules of each digit, dark as '1': the odd (L) and even (G) left sets; the right
// set is the L set inverted.
const char* const kLeftOdd[] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                "0110001", "0101111", "0111011", "0110111", "0001011"};
const char* const kLeftEven[] = {"0100111", "0110011", "0011011", "0100001", "0011101",
                                 "0111001", "0000101", "0010001", "0001001", "0010111"};
// Which of the six left digits use the even set, by the first digit.
const char* const kParity[] = {"OOOOOO", "OOEOEE", "OOEEOE", "OOEEEO", "OEOOEE",
                               "OEEOOE", "OEEEOO", "OEOEOE", "OEOEEO", "OEEOEO"};

std::string ean13Modules(const std::string& twelve) {
    if (twelve.size() != 12 || twelve.find_first_not_of("0123456789") != std::string::npos)
        throw std::invalid_argument("EAN-13 needs 12 digits");
    int sum = 0;
    for (size_t i = 0; i < 12; ++i) sum += (twelve[i] - '0') * (i % 2 ? 3 : 1);
    // The outer % 10 turns a 10 into 0 when the sum is already a multiple of ten. For 690123456789
    // the sum is 128, so the check digit is 2.
    std::string digits = twelve + static_cast<char>('0' + (10 - sum % 10) % 10);
    // The first digit gets no bars of its own; it shows only in which sets the next six use. A 6
    // picks OEEEOO.
    const char* parity = kParity[digits[0] - '0'];
    std::string modules = "101";
    for (size_t i = 1; i <= 6; ++i) modules += (parity[i - 1] == 'E' ? kLeftEven : kLeftOdd)[digits[i] - '0'];
    modules += "01010";
    for (size_t i = 7; i <= 12; ++i) {
        for (char module : std::string(kLeftOdd[digits[i] - '0'])) modules += module == '1' ? '0' : '1';
    }
    // Always 3 + 42 + 5 + 42 + 3 = 95 modules.
    return modules + "101";
}

}  // namespace

CodeCanvas::CodeCanvas(size_t width, size_t height)
    : width_(width), height_(height), words_(width * height, kWhiteWord) {}

void CodeCanvas::fill(size_t x, size_t y, size_t width, size_t height, bool dark) {
    for (size_t row = y; row < y + height && row < height_; ++row) {
        for (size_t column = x; column < x + width && column < width_; ++column)
            words_[row * width_ + column] = dark ? kBlackWord : kWhiteWord;
    }
}

void CodeCanvas::drawQRCode(const std::string& text, size_t x, size_t y, size_t moduleSize) {
    // Version 0 lets the library pick the smallest code that fits; the last argument keeps upper
    // and lower case apart.
    QRcode* code = QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
    if (!code) throw std::runtime_error("libqrencode could not encode " + text);
    size_t side = static_cast<size_t>(code->width);
    fill(x, y, (side + 2 * kQuietModules) * moduleSize, (side + 2 * kQuietModules) * moduleSize, false);
    for (size_t row = 0; row < side; ++row) {
        for (size_t column = 0; column < side; ++column) {
            // Only the lowest bit of each byte is the colour; the others tell the module's role.
            bool dark = code->data[row * side + column] & 1;
            fill(x + (column + kQuietModules) * moduleSize, y + (row + kQuietModules) * moduleSize,
                 moduleSize, moduleSize, dark);
        }
    }
    QRcode_free(code);
}

void CodeCanvas::drawEAN13(const std::string& digits, size_t x, size_t y, size_t moduleWidth, size_t height) {
    std::string modules = ean13Modules(digits);
    // Nine light modules on each side make 113 in all, 226 pixels at a module width of 2.
    fill(x, y, (modules.size() + 2 * 9) * moduleWidth, height, false);
    for (size_t i = 0; i < modules.size(); ++i)
        fill(x + (9 + i) * moduleWidth, y, moduleWidth, height, modules[i] == '1');
}

std::shared_ptr<CGImage> CodeCanvas::picture() const {
    return std::make_shared<CGImage>(width_, height_, words_);
}

std::string CodeCanvas::png() const {
    return UIImagePNGRepresentation(*UIImage::imageWithCGImage(picture()));
}
