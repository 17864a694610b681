/*
 * Brings two ways of reading a code to one exit, deliver: camera metadata counts while the session
 * runs, and a picked picture goes through ScanCodeImageDecoder after the album has closed. Both
 * routes share captureSession and timer, and scanning resumes after a cancel or a picture without
 * a code. Without a usable camera captureSession stays null and the start and stop helpers do
 * nothing, so the album still works alone. The overlay and its line exist for four screen heights,
 * and the line code tolerates their absence.
 */
#include "Controllers/ClassSignUp/ScanCodeViewController.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Controllers/ClassSignUp/ScanCodeImageDecoder.h"
#include "Platform/Camera/CaptureDevice.h"
#include "Platform/Foundation/Log.h"
#include "Platform/UIKit/UIBarItem.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Platform/UIKit/UINavigationItem.h"
#include "Platform/UIKit/UIScreen.h"

namespace {

// The overlay's art and the line's track for each screen height it is drawn for.
struct OverlayLayout {
    CGFloat screenHeight;
    const char* image;
    bool taller;                     // the overlay reaches 20 points below the view
    std::optional<CGFloat> hintTop;  // none: 270 points above the screen's bottom
    CGFloat lineX;
    // The first position only; from then on the line moves between lineTopY and lineBottomY. On
    // the 736 point screen it starts at 130 but returns to 100.
    CGFloat lineStartY;
    CGFloat lineTopY;
    CGFloat lineBottomY;
};

constexpr std::array<OverlayLayout, 4> kOverlays{{
    {480, "scan4s", true, 280, 90, 90, 90, 200},
    {568, "scanphone5", false, std::nullopt, 90, 90, 90, 240},
    {667, "scaniphone6", false, std::nullopt, 110, 100, 100, 280},
    {736, "scanphone6plus", false, std::nullopt, 132, 130, 100, 320},
}};

constexpr CGSize kLineSize{150, 2};
// Where the line waits while nothing is scanned: above the frame once a code is read or the
// album opens, lower once the album has closed.
constexpr CGFloat kParkedX = 50;
constexpr CGFloat kParkedWidth = 220;
constexpr CGFloat kParkedReading = 50;
constexpr CGFloat kParkedAfterAlbum = 100;

// The height must match exactly. Any other, such as 812, gives a null pointer, and createView then
// leaves out the overlay, hint and line while animation1 returns at once.
const OverlayLayout* overlayForScreen() {
    CGFloat height = UIScreen::mainScreen().bounds().size.height;
    auto found = std::find_if(kOverlays.begin(), kOverlays.end(), [height](const OverlayLayout& layout) {
        return layout.screenHeight == height;
    });
    return found == kOverlays.end() ? nullptr : &*found;
}

}  // namespace

std::weak_ptr<ScanCodeViewController> ScanCodeViewController::weakSelf() {
    return std::static_pointer_cast<ScanCodeViewController>(shared_from_this());
}

void ScanCodeViewController::viewDidLoad() {
    KAVOViewController::viewDidLoad();
    auto status = CaptureDevice::authorizationStatusForVideo();
    if (status == CaptureDevice::AuthorizationStatus::Restricted ||
        status == CaptureDevice::AuthorizationStatus::Denied) {
        // The screen is built even without camera access, but with no session. Confirming the
        // alert, button 0, leaves the screen through alertViewClickedButtonAtIndex.
        createView();
        auto self = weakSelf().lock();
        auto alert = std::make_shared<UIAlertView>("请开启相机", "请在设备的设置-隐私-相机中允许访问相机.",
                                                   std::static_pointer_cast<UIAlertViewDelegate>(self),
                                                   "确定", std::vector<std::string>{});
        alert->show();
        return;
    }
    if (UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceType::Camera))
        initCapture();
    createView();
}

void ScanCodeViewController::initCapture() {
    auto session = std::make_shared<CaptureSession>();
    // A camera whose input cannot be made is no camera: the album alone reads codes.
    if (!session->addInput()) return;
    auto output = std::make_shared<CaptureMetadataOutput>();
    output->setMetadataObjectsDelegate(
        std::static_pointer_cast<CaptureMetadataOutputDelegate>(weakSelf().lock()));
    session->sessionPreset = "AVCaptureSessionPresetHigh";
    session->addOutput(output);
    // Set after addOutput because AVFoundation offers an output's metadata types only once it
    // belongs to a session with a suitable input.
    output->metadataObjectTypes = {kMetadataObjectTypeQRCode};
    // Stored only after the input was accepted, so a non-null captureSession tells the other
    // methods that there is a camera to start and stop.
    captureSession = session;

    if (!captureVideoPreviewLayer) {
        captureVideoPreviewLayer = std::make_shared<UIView>(view()->bounds());
        captureVideoPreviewLayer->setAccessibilityLabel("camera");
        // Index 0 puts the preview behind every other subview, so that the overlay and the line
        // show on top of it.
        view()->insertSubview(captureVideoPreviewLayer, 0);
    }
    captureSession->startRunning();
}

void ScanCodeViewController::createView() {
    auto album = std::make_shared<UIButton>(CGRectMake(0, 0, 40, 40));
    album->setTitle("相册", UIControlStateNormal);
    album->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    album->addTarget(weakSelf().lock(), &ScanCodeViewController::pressPhotoLibraryButton,
                     UIControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(std::make_shared<UIBarButtonItem>(album));

    if (const OverlayLayout* layout = overlayForScreen()) {
        CGRect screen = UIScreen::mainScreen().bounds();
        CGFloat height = layout->taller ? view()->bounds().size.height + 20 : screen.size.height;
        overlay = std::make_shared<UIImageView>(CGRectMake(0, 0, screen.size.width, height));
        overlay->setImage(UIImage::imageNamed(layout->image));
        view()->addSubview(overlay);

        label = std::make_shared<UILabel>(
            CGRectMake(0, layout->hintTop.value_or(screen.size.height - 270), screen.size.width, 40));
        label->setText(kHint);
        label->setTextColor(UIColor::whiteColor());
        label->setTextAlignment(NSTextAlignment::Center);
        label->setFont(UIFont::systemFontOfSize(18));
        label->setNumberOfLines(2);
        label->setBackgroundColor(UIColor::clearColor());
        overlay->addSubview(label);

        line = std::make_shared<UIImageView>(
            CGRectMake(layout->lineX, layout->lineStartY, kLineSize.width, kLineSize.height));
        line->setImage(UIImage::imageNamed("erweimahnegtiao"));
        // As a child of the overlay, the line is placed from the overlay's corner, which is where
        // the numbers in kOverlays count from.
        overlay->addSubview(line);
    }
    startLineTimer();
}

// The controller owns the timer, so the tick holds the controller weakly; a strong pointer here
// would keep both alive after the screen is left.
void ScanCodeViewController::startLineTimer() {
    timer = std::make_unique<ScheduledTimer>(
        std::chrono::duration_cast<RunLoop::Duration>(std::chrono::duration<double>(kLineInterval)), true,
        [weak = weakSelf()] {
            if (auto self = weak.lock()) self->animation1();
        });
}

void ScanCodeViewController::stopLineTimer() {
    if (timer) timer->invalidate();
}

// One call makes a round trip: 2 seconds down to lineBottomY, then 2 seconds back up, started by
// the first animation's completion. Both steps hold only the image view, and weakly, so an
// animation that outlasts the screen moves nothing.
void ScanCodeViewController::animation1() {
    const OverlayLayout* layout = overlayForScreen();
    if (!layout || !line) return;
    std::weak_ptr<UIImageView> weakLine = line;
    CGRect bottom = CGRectMake(layout->lineX, layout->lineBottomY, kLineSize.width, kLineSize.height);
    CGRect top = CGRectMake(layout->lineX, layout->lineTopY, kLineSize.width, kLineSize.height);
    UIView::animateWithDuration(
        kLineInterval,
        [weakLine, bottom] {
            if (auto moving = weakLine.lock()) moving->setFrame(bottom);
        },
        [weakLine, top](bool) {
            UIView::animateWithDuration(kLineInterval, [weakLine, top] {
                if (auto moving = weakLine.lock()) moving->setFrame(top);
            });
        });
}

// Besides moving the line this widens it from 150 to 220 points. The next animation1 sets the
// narrower size and the track's x again.
void ScanCodeViewController::parkLine(CGFloat y) {
    if (line) line->setFrame(CGRectMake(kParkedX, y, kParkedWidth, kLineSize.height));
}

void ScanCodeViewController::startCamera() {
    if (captureSession) captureSession->startRunning();
}

void ScanCodeViewController::stopCamera() {
    if (captureSession) captureSession->stopRunning();
}

// Both the camera and the album end here. With no block set, the text is dropped.
void ScanCodeViewController::deliver(const std::string& text) {
    if (viewModel()->block) viewModel()->block(text, true);
}

void ScanCodeViewController::captureOutputDidOutputMetadataObjects(
    CaptureMetadataOutput&, const std::vector<MetadataObject>& objects) {
    // Codes the camera saw before it stopped still arrive; only a running camera's count.
    if (!captureSession || !captureSession->isRunning()) return;
    // Stopping comes before delivering: it makes the check above turn away later callbacks, so a
    // code still in view is not handed over again while the receiver closes the screen.
    stopCamera();
    parkLine(kParkedReading);
    if (!objects.empty()) deliver(objects.front().stringValue);
}

void ScanCodeViewController::pressPhotoLibraryButton() {
    stopLineTimer();
    parkLine(kParkedReading);
    auto picker = std::make_shared<UIImagePickerController>();
    picker->sourceType = UIImagePickerControllerSourceType::PhotoLibrary;
    picker->allowsEditing = true;
    picker->setDelegate(std::static_pointer_cast<UIImagePickerControllerDelegate>(weakSelf().lock()));
    // The session stops once the album is fully shown. Cancelling, or picking a picture without a
    // code, starts it again.
    presentViewController(picker, true, [weak = weakSelf()] {
        if (auto self = weak.lock()) self->stopCamera();
    });
}

void ScanCodeViewController::imagePickerControllerDidFinishPickingMediaWithInfo(
    UIImagePickerController& picker, const Value& info) {
    stopLineTimer();
    parkLine(kParkedAfterAlbum);
    // The edited picture is the one asked for, since allowsEditing is on. If it is missing the
    // pointer is null, which decodeImage treats like a picture without a code.
    UIImagePtr image = info[UIImagePickerControllerEditedImage].objectAs<UIImage>();
    // Decoding waits until the album has gone, so the block does not close this screen while the
    // picker is still over it. The image is captured by value to outlive this call.
    picker.dismissViewControllerAnimated(true, [weak = weakSelf(), image] {
        if (auto self = weak.lock()) self->decodeImage(image);
    });
}

void ScanCodeViewController::imagePickerControllerDidCancel(UIImagePickerController& picker) {
    stopLineTimer();
    parkLine(kParkedAfterAlbum);
    // The line moves again from the next tick, while the camera waits for the dismissal to finish.
    startLineTimer();
    picker.dismissViewControllerAnimated(true, [weak = weakSelf()] {
        if (auto self = weak.lock()) self->startCamera();
    });
}

void ScanCodeViewController::decodeImage(const UIImagePtr& image) {
    std::optional<std::string> code;
    if (image && image->cgImage()) code = ScanCodeImageDecoder::firstCode(*image->cgImage(), barcodeReader);
    // Nothing readable means going back to live scanning, with the same timer and session calls as
    // after a cancel.
    if (!code) {
        startLineTimer();
        startCamera();
        return;
    }
    stopLineTimer();
    parkLine(kParkedReading);
    // The block may close this screen. The completion that called decodeImage still holds a shared
    // pointer, so the object survives for the stopCamera that follows.
    deliver(*code);
    stopCamera();
}

void ScanCodeViewController::alertViewClickedButtonAtIndex(UIAlertView&, long buttonIndex) {
    if (buttonIndex != 0) return;
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

// Left by the back button or closed by its receiver: nothing may run on for a screen that is gone.
void ScanCodeViewController::viewDidDisappear(bool animated) {
    KAVOViewController::viewDidDisappear(animated);
    // Disappearing is not yet leaving: a screen merely covered by another is still on the
    // navigation stack and keeps its timer and session as they are. Without a navigation
    // controller it counts as left.
    if (auto navigation = navigationController()) {
        const auto& stack = navigation->viewControllers();
        if (std::find(stack.begin(), stack.end(), shared_from_this()) != stack.end()) return;
    }
    stopLineTimer();
    stopCamera();
}
