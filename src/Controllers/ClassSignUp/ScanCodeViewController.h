#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Controllers/BaseClass/KAVOViewController.h"
#include "Platform/Camera/BarcodeReader.h"
#include "Platform/Camera/CaptureSession.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/UIAlertView.h"
#include "Platform/UIKit/UIImagePickerController.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"
#include "View-Models/ClassSignUp/ScanCodeViewModel.h"

// The scanner of the sign-up cart: reads a QR code with the camera, or a QR or bar code from a
// photo the person picks, and hands its text to the view model's block, which closes the
// scanner. A moving line over the frame shows that it is scanning; the camera and the line stop
// while the album is open, once a code is read and when the scanner is left.
class ScanCodeViewController : public KAVOViewController,
                               public CaptureMetadataOutputDelegate,
                               public UIImagePickerControllerDelegate,
                               public UIAlertViewDelegate {
public:
    static constexpr const char* kHint = "将二维码放置框内,即刻自动扫描";
    static constexpr double kLineInterval = 2.0;

    explicit ScanCodeViewController(std::shared_ptr<ScanCodeViewModel> viewModel)
        : KAVOViewController(std::move(viewModel)) {}

    std::shared_ptr<ScanCodeViewModel> viewModel() const {
        return std::static_pointer_cast<ScanCodeViewModel>(KAVOViewController::viewModel());
    }

    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;

    void captureOutputDidOutputMetadataObjects(CaptureMetadataOutput& output,
                                               const std::vector<MetadataObject>& objects) override;
    void imagePickerControllerDidFinishPickingMediaWithInfo(UIImagePickerController& picker,
                                                            const Value& info) override;
    void imagePickerControllerDidCancel(UIImagePickerController& picker) override;
    void alertViewClickedButtonAtIndex(UIAlertView& alertView, long buttonIndex) override;

    void pressPhotoLibraryButton();
    void animation1();
    // Looks for a code in a still picture; hands over the first one kept, or scans on.
    void decodeImage(const UIImagePtr& image);
    bool isLineTimerRunning() const { return timer && timer->isValid(); }

    // None without a usable camera.
    std::shared_ptr<CaptureSession> captureSession;
    std::shared_ptr<UIView> captureVideoPreviewLayer;
    std::unique_ptr<ScheduledTimer> timer;
    // None on screens of another height than the four the overlay is drawn for.
    std::shared_ptr<UIImageView> overlay;
    std::shared_ptr<UIImageView> line;
    std::shared_ptr<UILabel> label;
    BarcodeReader barcodeReader;

    std::string className() const override { return "ScanCodeViewController"; }

private:
    void initCapture();
    void createView();
    void startLineTimer();
    void stopLineTimer();
    void parkLine(CGFloat y);
    void startCamera();
    void stopCamera();
    void deliver(const std::string& text);
    std::weak_ptr<ScanCodeViewController> weakSelf();
};
