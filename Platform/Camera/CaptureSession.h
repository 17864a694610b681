#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Camera/BarcodeReader.h"

class CGImage;
class CaptureMetadataOutput;

// A code the camera recognised: its kind ("org.iso.QRCode") and text.
struct MetadataObject {
    std::string type;
    std::string stringValue;
};

inline constexpr const char* kMetadataObjectTypeQRCode = "org.iso.QRCode";

// Hears the codes a metadata output recognised, on the main loop.
class CaptureMetadataOutputDelegate {
public:
    virtual ~CaptureMetadataOutputDelegate() = default;
    virtual void captureOutputDidOutputMetadataObjects(CaptureMetadataOutput& output,
                                                       const std::vector<MetadataObject>& objects) = 0;
};

// Recognises codes of the kinds asked for in what the camera sees. The delegate is held weakly.
class CaptureMetadataOutput : public std::enable_shared_from_this<CaptureMetadataOutput> {
public:
    void setMetadataObjectsDelegate(const std::shared_ptr<CaptureMetadataOutputDelegate>& delegate) {
        delegate_ = delegate;
    }
    std::vector<std::string> metadataObjectTypes;

    // Reads `picture` and, when it holds codes of the asked kinds, posts them to the delegate on
    // a later turn of the main loop, in the order the reader found them.
    void recognise(const CGImage& picture);

private:
    std::weak_ptr<CaptureMetadataOutputDelegate> delegate_;
    BarcodeReader reader_;
};

// The camera's capture: one default video input and the outputs that read what it sees. Only a
// running session passes pictures on. Main loop only.
//
//   auto session = std::make_shared<CaptureSession>();
//   session->addInput(); session->addOutput(output); session->startRunning();
//   session->showPicture(*photo);   // what a camera pointed at `photo` would see
class CaptureSession {
public:
    std::string sessionPreset;

    // Adds the default camera's input; false when none can be made.
    bool addInput();
    bool hasInput() const { return hasInput_; }
    void addOutput(std::shared_ptr<CaptureMetadataOutput> output);
    void startRunning();
    void stopRunning();
    bool isRunning() const { return running_; }

    // The camera sees `picture`; a stopped session ignores it.
    void showPicture(const CGImage& picture);

private:
    bool hasInput_ = false;
    bool running_ = false;
    std::vector<std::shared_ptr<CaptureMetadataOutput>> outputs_;
};
