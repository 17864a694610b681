/*
 * Draws codes on a canvas and checks what the reader finds in the grey bitmap made from the
 * picture, then sends such pictures through a capture session to a delegate. The session tests
 * share the capture device and the main run loop, which belong to the whole process, so their
 * fixture resets both before each test. A delivery waits on the main loop, and a test must drain
 * that loop before it looks at what the delegate recorded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Platform/Camera/BarcodeReader.h"
#include "Platform/Camera/CaptureDevice.h"
#include "Platform/Camera/CaptureSession.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/CGImage.h"
#include "demo-school/CodeCanvas.h"

namespace {

using Size = BarcodeReader::ScanSize;

// Scans at the picture's own size, so the bars and modules reach the reader as they were drawn.
std::vector<BarcodeSymbol> scanWhole(const CGImage& picture, BarcodeReader& reader) {
    return reader.scan(GreyBitmap::drawn(picture, picture.width(), picture.height()));
}

}  // namespace

TEST(BarcodeReaderTest, ReadsQRCodesAndBarCodesWithTheirKindQualityAndText) {
    CodeCanvas canvas(480, 260);
    canvas.drawQRCode("C1701", 10, 10, 6);
    canvas.drawEAN13("690123456789", 220, 40, 2, 40);
    BarcodeReader reader;
    auto symbols = scanWhole(*canvas.picture(), reader);

    ASSERT_EQ(symbols.size(), 2u);
    // Found by kind and not by index, so the test does not depend on the order in which the reader
    // lists its symbols.
    auto qr = std::find_if(symbols.begin(), symbols.end(), [](const auto& s) { return s.isQRCode(); });
    auto bar = std::find_if(symbols.begin(), symbols.end(), [](const auto& s) { return !s.isQRCode(); });
    ASSERT_NE(qr, symbols.end());
    ASSERT_NE(bar, symbols.end());
    EXPECT_EQ(qr->data, "C1701");
    EXPECT_EQ(bar->type, "EAN-13");
    // Twelve digits were drawn and the thirteenth is the check digit. The digits in odd places add
    // up to 26 and those in even places to 34; 26 + 3 * 34 = 128, and 2 brings that to the next
    // multiple of ten.
    EXPECT_EQ(bar->data, "6901234567892");
    EXPECT_EQ(reader.scannedSizes(), (std::vector<Size>{{480, 260}}));
}

// Every line across the bar code that reads it counts once: a low code reads fewer times.
TEST(BarcodeReaderTest, ABarCodesQualityGrowsWithItsHeight) {
    struct Case {
        size_t height;
        int quality;
    };
    // The expected values follow 2 * height - 1, so 5 rows give 9, 10 give 19 and 40 give 79.
    for (const Case& c : {Case{5, 9}, Case{10, 19}, Case{40, 79}}) {
        CodeCanvas canvas(300, 100);
        canvas.drawEAN13("690123456789", 10, 20, 2, c.height);
        BarcodeReader reader;
        auto symbols = scanWhole(*canvas.picture(), reader);
        ASSERT_EQ(symbols.size(), 1u) << c.height;
        EXPECT_EQ(symbols[0].quality, c.quality) << c.height;
    }
}

TEST(BarcodeReaderTest, APictureWithoutCodesOrWithoutPixelsGivesNothing) {
    BarcodeReader reader;
    EXPECT_TRUE(scanWhole(*CodeCanvas(100, 80).picture(), reader).empty());
    EXPECT_TRUE(reader.scan(GreyBitmap{}).empty());
    // The stated size is ten by ten but there are no pixels, so the reader has to compare the two
    // before it goes by the size.
    EXPECT_TRUE(reader.scan(GreyBitmap{10, 10, {}}).empty());
}

TEST(GreyBitmapTest, EachPixelIsTheAverageGreyOfWhatItCoversOverWhite) {
    // Black, white, half-transparent black and clear, side by side in one row.
    CGImage picture(4, 1, {0xff000000, 0xffffffff, 0x80000000, 0x00000000});
    EXPECT_EQ(GreyBitmap::drawn(picture, 4, 1).pixels, (std::vector<uint8_t>{0, 255, 127, 255}));
    // Each target pixel covers two source pixels: (0 + 255) / 2 is 127 after rounding down, and
    // (127 + 255) / 2 is 191.
    EXPECT_EQ(GreyBitmap::drawn(picture, 2, 1).pixels, (std::vector<uint8_t>{127, 191}));
    EXPECT_EQ(GreyBitmap::drawn(picture, 8, 2).pixels.size(), 16u);
}

namespace {

class RecordingMetadataDelegate : public CaptureMetadataOutputDelegate {
public:
    void captureOutputDidOutputMetadataObjects(CaptureMetadataOutput&,
                                               const std::vector<MetadataObject>& objects) override {
        deliveries.push_back(objects);
    }
    // One inner list per callback, so one delivery of two objects can be told from two deliveries
    // of one.
    std::vector<std::vector<MetadataObject>> deliveries;
};

class CaptureSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        CaptureDevice::reset();
        RunLoop::main().reset();
        output->setMetadataObjectsDelegate(delegate);
        // With only this type asked for, the EAN-13 code in the test picture must not be reported.
        output->metadataObjectTypes = {kMetadataObjectTypeQRCode};
    }
    // A test may have turned the default input off, and that must not reach tests that come after
    // this fixture.
    void TearDown() override { CaptureDevice::reset(); }

    static std::shared_ptr<CGImage> twoCodesAndABarCode() {
        CodeCanvas canvas(640, 260);
        canvas.drawQRCode("C1701", 10, 10, 6);
        canvas.drawEAN13("690123456789", 420, 60, 2, 60);
        canvas.drawQRCode("C1702", 220, 10, 6);
        return canvas.picture();
    }

    void drain() {
        while (RunLoop::main().runOnce()) {
        }
    }

    std::shared_ptr<RecordingMetadataDelegate> delegate = std::make_shared<RecordingMetadataDelegate>();
    std::shared_ptr<CaptureMetadataOutput> output = std::make_shared<CaptureMetadataOutput>();
};

}  // namespace

TEST_F(CaptureSessionTest, ARunningCameraReportsTheQRCodesItSeesOnALaterTurnOfTheMainLoop) {
    CaptureSession session;
    ASSERT_TRUE(session.addInput());
    session.addOutput(output);
    session.startRunning();
    session.showPicture(*twoCodesAndABarCode());
    EXPECT_TRUE(delegate->deliveries.empty());
    drain();

    ASSERT_EQ(delegate->deliveries.size(), 1u);
    const auto& objects = delegate->deliveries[0];
    ASSERT_EQ(objects.size(), 2u);
    std::set<std::string> texts;
    for (const auto& object : objects) {
        EXPECT_EQ(object.type, kMetadataObjectTypeQRCode);
        texts.insert(object.stringValue);
    }
    EXPECT_EQ(texts, (std::set<std::string>{"C1701", "C1702"}));
}

TEST_F(CaptureSessionTest, AStoppedCameraOrOneWithoutInputSeesNothing) {
    // The session still gets an output and is started, so the input is the one thing it lacks.
    CaptureDevice::setCanMakeDefaultInput(false);
    CaptureSession withoutInput;
    EXPECT_FALSE(withoutInput.addInput());
    withoutInput.addOutput(output);
    withoutInput.startRunning();
    withoutInput.showPicture(*twoCodesAndABarCode());

    CaptureDevice::setCanMakeDefaultInput(true);
    CaptureSession stopped;
    ASSERT_TRUE(stopped.addInput());
    stopped.addOutput(output);
    stopped.startRunning();
    stopped.stopRunning();
    stopped.showPicture(*twoCodesAndABarCode());
    // Drained once after both sessions, because they share the delegate and a late delivery from
    // either would show here.
    drain();
    EXPECT_TRUE(delegate->deliveries.empty());
}
