/*
 * Carries a picture from the session through each output's reader to that output's delegate. The
 * session passes pictures on only once addInput() has succeeded and while it is running. Reading
 * happens at once, but the result is posted to the main loop.
 */
#include "Platform/Camera/CaptureSession.h"

#include <algorithm>

#include "Platform/Camera/CaptureDevice.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/CGImage.h"

namespace {

// The reader's name of each kind the camera reports.
std::string metadataTypeOf(const BarcodeSymbol& symbol) {
    // Kinds other than QR keep the reader's name, such as "EAN-13", so metadataObjectTypes must
    // use that spelling. An empty list matches nothing.
    return symbol.isQRCode() ? kMetadataObjectTypeQRCode : symbol.type;
}

}  // namespace

void CaptureMetadataOutput::recognise(const CGImage& picture) {
    std::vector<MetadataObject> objects;
    for (const BarcodeSymbol& symbol :
         reader_.scan(GreyBitmap::drawn(picture, picture.width(), picture.height()))) {
        std::string type = metadataTypeOf(symbol);
        if (std::find(metadataObjectTypes.begin(), metadataObjectTypes.end(), type) !=
            metadataObjectTypes.end())
            objects.push_back({type, symbol.data});
    }
    if (objects.empty()) return;
    // The objects are copied into the closure. An output or delegate gone by then is skipped.
    dispatchMain([weak = weak_from_this(), objects] {
        auto self = weak.lock();
        if (!self) return;
        if (auto delegate = self->delegate_.lock())
            delegate->captureOutputDidOutputMetadataObjects(*self, objects);
    });
}

bool CaptureSession::addInput() {
    // Asked only here: a later change in CaptureDevice has no effect until addInput() is called
    // again.
    hasInput_ = CaptureDevice::canMakeDefaultInput();
    return hasInput_;
}

void CaptureSession::addOutput(std::shared_ptr<CaptureMetadataOutput> output) {
    if (output) outputs_.push_back(std::move(output));
}

void CaptureSession::startRunning() {
    running_ = true;
}

void CaptureSession::stopRunning() {
    running_ = false;
}

void CaptureSession::showPicture(const CGImage& picture) {
    if (!running_ || !hasInput_) return;
    for (const auto& output : outputs_) output->recognise(picture);
}
