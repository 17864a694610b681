/*
 * Shows one picture full screen, choosing its source in loadView(): the picture in hand, else the
 * image views' loader, else a fetch through the viewer's own session. Showing the viewer records
 * the call and presents it. loadFullImage() makes the same choice again for callers that need
 * every pixel, since the picture on screen may be a reduced one.
 */
#include "Platform/ImageViewer/ImageViewer.h"

#include "Platform/Components/CallRecorder.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/ImageCoding.h"
#include "Platform/UIKit/ScreenDescription.h"
#include "Platform/UIKit/UIGestureRecognizers.h"
#include "Platform/UIKit/UIScreen.h"

namespace {

// The backdrop that tells the screen what it shows.
class ImageViewerBackdrop : public UIView {
public:
    ImageViewerBackdrop(CGRect frame, std::string address) : UIView(frame), address_(std::move(address)) {}

    void describe(ScreenDescription& description) const override {
        description.addLine("image viewer " + quotedForDescription(address_));
    }

private:
    std::string address_;
};

}  // namespace

ImageViewer::ImageViewer(ImageViewerImageInfo info) : info_(std::move(info)) {}

std::shared_ptr<UIImage> ImageViewer::currentImage() const {
    // Until loadView() has made the image view, the given picture is the only one there can be.
    return imageView_ ? imageView_->image() : info_.image;
}

void ImageViewer::loadFullImage(std::function<void(std::shared_ptr<UIImage> image)> done) const {
    // Without a loader the viewer fetched the picture itself and shows it whole.
    if (info_.image || info_.imageURL.empty() || !UIImageView::hasImageLoader()) {
        done(currentImage());
        return;
    }
    const std::string& url = info_.imageURL;
    // The completion holds copies of `done` and `url` and not the viewer, so the answer still
    // arrives when the viewer has been closed meanwhile.
    bool asked =
        UIImageView::loadImage(url, UIImageView::wholePicture, [done, url](std::shared_ptr<UIImage> image) {
            // The loader may answer on a thread of its own; the hop keeps the promise that `done`
            // runs on the main loop.
            dispatchMain([done, url, image] { done(image ? image->imageLoadedFrom(url) : nullptr); });
        });
    // When the loader does not take the request, `done` still gets an answer: the picture shown
    // now, or null.
    if (!asked) done(currentImage());
}

void ImageViewer::loadView() {
    CGRect screen = UIScreen::mainScreen().bounds();
    auto backdrop = std::make_shared<ImageViewerBackdrop>(screen, info_.imageURL);
    backdrop->setBackgroundColor(UIColor::blackColor());
    imageView_ = std::make_shared<UIImageView>(screen);
    imageView_->setContentMode(UIViewContentMode::ScaleAspectFit);
    imageView_->setUserInteractionEnabled(true);
    imageView_->setAccessibilityLabel(kPictureText);
    if (info_.image) {
        imageView_->setImage(info_.image);
    } else if (UIImageView::hasImageLoader()) {
        imageView_->setImageWithURL(info_.imageURL);
    } else {
        imageView_->setImageWithLookup([this](const UIImageView::LookupAnswer& answer) { download(answer); });
    }
    // The viewer owns the image view, which holds the recognizers, so a strong pointer in their
    // handlers would close a cycle and keep the viewer alive for good. Taking the pointer needs
    // the viewer to be owned by a shared_ptr already.
    std::weak_ptr<ImageViewer> weak = std::static_pointer_cast<ImageViewer>(shared_from_this());
    imageView_->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([weak](const auto&) {
        if (auto self = weak.lock()) self->dismissViewControllerAnimated(true);
    }));
    imageView_->addGestureRecognizer(
        std::make_shared<UILongPressGestureRecognizer>([weak](const auto& press) {
            auto self = weak.lock();
            // One long press passes through several states; acting on Began alone tells the
            // delegate once for each press.
            if (!self || press->state() != UIGestureRecognizerState::Began) return;
            if (auto delegate = self->interactionsDelegate.lock()) delegate->imageViewerDidLongPress(*self);
        }));
    backdrop->addSubview(imageView_);
    setView(backdrop);
}

// Runs when the image view looks its picture up, with no loader installed. A failed fetch, or
// bytes that do not decode as PNG, leave `answer` uncalled.
void ImageViewer::download(const UIImageView::LookupAnswer& answer) {
    if (info_.imageURL.empty()) return;
    // Kept in a member so that the session outlives this call while its request runs; a second
    // lookup replaces it.
    session_ = std::make_unique<HttpSessionManager>();
    session_->GETData(
        info_.imageURL,
        [answer](int, const std::string& body) {
            if (auto picture = imageWithPNGData(body)) answer.showImage(picture);
        },
        [](int, const HttpError&) {});
}

void ImageViewer::showFromViewController(const std::shared_ptr<UIViewController>& controller) {
    // Without a presenter nothing is shown, and nothing is recorded either.
    if (!controller) return;
    CallRecorder::shared().record("ImageViewer", "show",
                                  Value::Dictionary{{"imageURL", info_.imageURL},
                                                    {"backgroundScale", backgroundScale},
                                                    {"blurred", blurredBackground}});
    controller->presentViewController(std::static_pointer_cast<UIViewController>(shared_from_this()), true);
}
