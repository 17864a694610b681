/*
 * Drives the code scanner through a simulated camera, photo album and clock. Each test sets the
 * device's state, opens the scanner through the view model services and then feeds it camera
 * sightings or a picked photo. Codes come back through the view model's block into a shared list,
 * while the checks follow the camera session, the moving line and its timer. Device settings such
 * as camera permission and screen size are global and have to be set before the scanner is opened.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Controllers/ClassSignUp/ClassSignUpViewController.h"
#include "Controllers/ClassSignUp/ScanCodeViewController.h"
#include "Platform/Camera/CaptureDevice.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/Graphics/CGImage.h"
#include "Platform/UIKit/ScreenInspector.h"
#include "Platform/UIKit/SystemAlert.h"
#include "Platform/UIKit/UIBarItem.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Platform/UIKit/UINavigationItem.h"
#include "demo-school/CodeCanvas.h"
#include "support/HomeFixture.h"

using namespace std::chrono_literals;

namespace {

using Status = CaptureDevice::AuthorizationStatus;

UIImagePtr photo(const CodeCanvas& canvas) {
    return UIImage::imageWithCGImage(canvas.picture());
}

// The scanner pushed over a plain first screen, on a device with a camera the person allowed,
// on a manual clock so the line's timer moves only when the test says.
class ScanCodeScreenTest : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        // 438,000 hours, or fifty years of 365 days, after the clock's epoch: a fixed start, so no
        // test depends on the real time.
        Clock::useManual(Clock::TimePoint(std::chrono::hours(24 * 365 * 50)));
        UIImagePickerController::setCameraAvailable(true);
        CaptureDevice::setAuthorizationStatus(Status::Authorized);
    }

    // Builds a new app and navigation stack on every call and replaces the members, which lets a
    // test open the scanner once per case. The collected results are not cleared here. The
    // function returns a value, so it can't use ASSERT; it may return null, and callers have to
    // check.
    std::shared_ptr<ScanCodeViewController> open() {
        app = installDelegate(std::make_shared<UIViewController>());
        navigation = app->navigationControllerStack->topNavigationController();
        auto model = create<ScanCodeViewModel>(app->services);
        model->block = [this](const std::string& text, bool success) {
            results.push_back(text);
            EXPECT_TRUE(success);
        };
        // Pushed without animation, so the scanner is already the top screen on the next line.
        app->services->pushViewModel(model, false);
        auto scanner = std::dynamic_pointer_cast<ScanCodeViewController>(navigation->topViewController());
        EXPECT_TRUE(scanner);
        return scanner;
    }

    // Lets animations and presentations end.
    void pass(RunLoop::Duration time) {
        RunLoop::main().advance(time);
        // Repeats until a turn reports nothing more to do, so callbacks queued by other callbacks
        // run too.
        while (RunLoop::main().runOnce()) {
        }
    }

    std::shared_ptr<UIImagePickerController> openAlbum() {
        EXPECT_TRUE(ScreenInspector::tapText("相册")) << ScreenInspector::describeScreen();
        // Lets the picker's presentation finish before it is looked up.
        pass(1s);
        return std::dynamic_pointer_cast<UIImagePickerController>(navigation->presentedViewController());
    }

    // Picks `picture` in the album and lets the picker go.
    void pick(const UIImagePtr& picture) {
        auto picker = openAlbum();
        // A failed ASSERT leaves only this helper; the calling test goes on and fails at its own
        // checks.
        ASSERT_TRUE(picker);
        picker->pickImage(picture);
        pass(1s);
    }

    static CGRect lineFrame(const ScanCodeViewController& scanner) { return scanner.line->frame(); }

    std::shared_ptr<AppDelegate> app;
    UINavigationControllerPtr navigation;
    std::vector<std::string> results;
};

}  // namespace

TEST_F(ScanCodeScreenTest, WithoutCameraAccessTheAlertShowsAndItsButtonClosesTheScanner) {
    // Both refusals must look the same to the person, so they share one set of checks.
    for (Status status : {Status::Restricted, Status::Denied}) {
        CaptureDevice::setAuthorizationStatus(status);
        auto scanner = open();
        ASSERT_TRUE(scanner);
        auto alert = SystemAlert::topAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title(), "请开启相机");
        EXPECT_EQ(alert->message(), "请在设备的设置-隐私-相机中允许访问相机.");
        EXPECT_EQ(alert->buttonTitles(), std::vector<std::string>{"确定"});
        // Without permission no capture session is made, yet the hint label is still laid out.
        EXPECT_FALSE(scanner->captureSession);
        EXPECT_TRUE(scanner->label);

        ASSERT_TRUE(alert->tapButtonAtIndex(0));
        pass(1s);
        EXPECT_NE(navigation->topViewController(), scanner);
        // Clears what is left of this round, so that the top alert in the next one is the new
        // scanner's.
        SystemAlert::removeAllShownAlerts();
    }
}

TEST_F(ScanCodeScreenTest, TheOverlayFollowsTheScreenHeight) {
    struct Case {
        CGFloat height;
        std::optional<std::string> image;
        CGFloat hintTop;
        CGFloat lineX;
        CGFloat lineTop;
        CGFloat lineBottom;
    };
    // Each known height has its own picture, hint position and line track; at 568 the line runs
    // between 90 and 240. A height of 812 matches no layout, so its zeros are placeholders that
    // are not compared.
    const Case cases[] = {
        {480, "scan4s", 280, 90, 90, 200},        {568, "scanphone5", 298, 90, 90, 240},
        {667, "scaniphone6", 397, 110, 100, 280}, {736, "scanphone6plus", 466, 132, 100, 320},
        {812, std::nullopt, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Set before opening, because the layout is chosen from the screen height when the scanner
        // is built.
        UIScreen::mainScreen().setSize({320, c.height});
        auto scanner = open();
        ASSERT_TRUE(scanner);
        auto album = scanner->navigationItem()->rightBarButtonItem()->customView();
        ASSERT_TRUE(album);
        EXPECT_EQ(album->frame().size, (CGSize{40, 40}));
        EXPECT_NE(ScreenInspector::describeScreen().find("相册"), std::string::npos) << c.height;
        // An unknown height leaves out the overlay, the hint and the line, but the album button
        // checked above has to remain.
        if (!c.image) {
            EXPECT_FALSE(scanner->overlay) << c.height;
            EXPECT_FALSE(scanner->label) << c.height;
            EXPECT_FALSE(scanner->line) << c.height;
            continue;
        }
        ASSERT_TRUE(scanner->overlay) << c.height;
        EXPECT_EQ(scanner->overlay->image()->name(), *c.image);
        EXPECT_EQ(scanner->label->text(), ScanCodeViewController::kHint);
        EXPECT_EQ(scanner->label->frame().origin.y, c.hintTop) << c.height;

        // One stroke of the line: down to the bottom of its track, then back up.
        scanner->timer->invalidate();
        // With the timer stopped, only this call moves the line. Its frame is at the bottom of the
        // track at once, and after two seconds it is back at the top: 200, then 90, on a height of
        // 480.
        scanner->animation1();
        EXPECT_EQ(lineFrame(*scanner), CGRectMake(c.lineX, c.lineBottom, 150, 2)) << c.height;
        pass(2s);
        EXPECT_EQ(lineFrame(*scanner), CGRectMake(c.lineX, c.lineTop, 150, 2)) << c.height;
    }
}

TEST_F(ScanCodeScreenTest, TheCameraHandsOverTheFirstCodeOfADeliveryStopsAndParksTheLine) {
    auto scanner = open();
    ASSERT_TRUE(scanner && scanner->captureSession);
    EXPECT_TRUE(scanner->captureSession->isRunning());
    CaptureMetadataOutput output;
    // Two codes in a single delivery: only the first may reach the block.
    scanner->captureOutputDidOutputMetadataObjects(
        output, {{kMetadataObjectTypeQRCode, "C1701"}, {kMetadataObjectTypeQRCode, "C1702"}});

    EXPECT_EQ(results, std::vector<std::string>{"C1701"});
    EXPECT_FALSE(scanner->captureSession->isRunning());
    // The parking place, 50 from the left and top and 220 wide, is the same whatever the screen
    // height.
    EXPECT_EQ(lineFrame(*scanner), CGRectMake(50, 50, 220, 2));
    // A sighting stops the camera and parks the line but leaves the timer running; opening the
    // album stops the timer as well.
    EXPECT_TRUE(scanner->isLineTimerRunning());
}

// The camera may already have queued more sightings when it stops; only the first one counts.
TEST_F(ScanCodeScreenTest, SightingsQueuedBeforeTheCameraStoppedAreIgnored) {
    auto scanner = open();
    ASSERT_TRUE(scanner && scanner->captureSession);
    CodeCanvas canvas(420, 220);
    canvas.drawQRCode("C1701", 10, 10, 6);
    canvas.drawQRCode("C1702", 220, 10, 6);
    auto picture = canvas.picture();
    // Both pictures are shown before the main loop turns, so sightings of the second are already
    // waiting when the first is handled.
    scanner->captureSession->showPicture(*picture);
    scanner->captureSession->showPicture(*picture);
    // Runs the queued work without moving the clock.
    pass(0s);

    ASSERT_EQ(results.size(), 1u);
    // Either code may be read first from one picture, so the test fixes the number of results but
    // not which code it is.
    EXPECT_TRUE((std::set<std::string>{"C1701", "C1702"}).contains(results[0]));
}

TEST_F(ScanCodeScreenTest, APickedPhotoIsReadQRCodesFirstAndWithoutACodeScanningGoesOn) {
    struct Case {
        const char* name;
        std::function<void(CodeCanvas&)> draw;
        std::vector<std::string> results;
    };
    // The two lone bar codes differ only in the last drawing argument, 10 or 5, which puts their
    // quality on either side of the limit of 10. Twelve digits are drawn and thirteen read: the
    // weighted sum of 690123456789 is 26 + 3 x 34 = 128, so the check digit is 2.
    const Case cases[] = {
        {"a bar code beside a QR code",
         [](CodeCanvas& c) {
             c.drawEAN13("690123456789", 200, 20, 2, 120);
             c.drawQRCode("C1701", 10, 10, 5);
         },
         {"C1701"}},
        {"a bar code of quality 19",
         [](CodeCanvas& c) { c.drawEAN13("690123456789", 10, 20, 2, 10); },
         {"6901234567892"}},
        {"a bar code of quality 9", [](CodeCanvas& c) { c.drawEAN13("690123456789", 10, 20, 2, 5); }, {}},
        {"no code", [](CodeCanvas&) {}, {}},
    };
    for (const Case& c : cases) {
        // The list outlives each round's scanner, so codes from the round before must go.
        results.clear();
        auto scanner = open();
        ASSERT_TRUE(scanner && scanner->captureSession);
        CodeCanvas canvas(460, 200);
        c.draw(canvas);
        auto picker = openAlbum();
        ASSERT_TRUE(picker) << c.name;
        // Opening the album alone pauses everything: timer, camera and line, before any photo is
        // chosen.
        EXPECT_FALSE(scanner->isLineTimerRunning()) << c.name;
        EXPECT_FALSE(scanner->captureSession->isRunning()) << c.name;
        EXPECT_EQ(lineFrame(*scanner), CGRectMake(50, 50, 220, 2)) << c.name;

        picker->pickImage(photo(canvas));
        pass(1s);
        EXPECT_EQ(results, c.results) << c.name;
        bool found = !c.results.empty();
        EXPECT_EQ(scanner->isLineTimerRunning(), !found) << c.name;
        EXPECT_EQ(scanner->captureSession->isRunning(), !found) << c.name;
        // With a code the line stays parked at 50; without one scanning resumes and the line
        // restarts at 100.
        EXPECT_EQ(lineFrame(*scanner).origin.y, found ? 50 : 100) << c.name;
    }
}

TEST_F(ScanCodeScreenTest, CancellingTheAlbumRestartsTheLineAndTheCamera) {
    auto scanner = open();
    ASSERT_TRUE(scanner && scanner->captureSession);
    auto picker = openAlbum();
    ASSERT_TRUE(picker);
    picker->cancel();
    pass(1s);

    EXPECT_FALSE(navigation->presentedViewController());
    EXPECT_TRUE(scanner->isLineTimerRunning());
    EXPECT_TRUE(scanner->captureSession->isRunning());
    // The restart position, 50 lower than where the line was parked when the album opened.
    EXPECT_EQ(lineFrame(*scanner), CGRectMake(50, 100, 220, 2));
    EXPECT_TRUE(results.empty());
}

TEST_F(ScanCodeScreenTest, LeavingByTheBackButtonStopsTheLineAndTheCamera) {
    auto scanner = open();
    ASSERT_TRUE(scanner && scanner->captureSession);
    // Held separately, so the session can still be examined after the screen is popped, whether or
    // not the scanner keeps it.
    auto camera = scanner->captureSession;
    ASSERT_TRUE(ScreenInspector::goBack());
    pass(1s);

    EXPECT_NE(navigation->topViewController(), scanner);
    EXPECT_FALSE(camera->isRunning());
    EXPECT_FALSE(scanner->isLineTimerRunning());
}

TEST_F(ScanCodeScreenTest, ACameraWhoseInputCannotBeMadeCountsAsNoneAndTheAlbumStillReads) {
    // Permission is still granted here; only making the camera's input fails, and that must leave
    // the scanner without session and preview but not without the album.
    CaptureDevice::setCanMakeDefaultInput(false);
    auto scanner = open();
    ASSERT_TRUE(scanner);
    EXPECT_FALSE(scanner->captureSession);
    EXPECT_FALSE(scanner->captureVideoPreviewLayer);

    CodeCanvas canvas(200, 200);
    canvas.drawQRCode("C1702", 10, 10, 5);
    pick(photo(canvas));
    EXPECT_EQ(results, std::vector<std::string>{"C1702"});
}
