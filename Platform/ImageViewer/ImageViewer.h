#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/Http/HttpSessionManager.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UIViewController.h"

class ImageViewer;

// Told of the person's long press on the picture.
class ImageViewerInteractionsDelegate {
public:
    virtual ~ImageViewerInteractionsDelegate() = default;
    virtual void imageViewerDidLongPress(ImageViewer& viewer) = 0;
};

// What the viewer shows: a picture in hand, or the URL to load it from, and the rectangle of the
// reference view it grows out of.
struct ImageViewerImageInfo {
    std::shared_ptr<UIImage> image;
    std::string imageURL;
    CGRect referenceRect = CGRectZero;
    std::weak_ptr<UIView> referenceView;
};

// The full-screen image viewer component: one picture over a black backdrop, presented over the
// screen that opens it, which shrinks behind it by `backgroundScale`. A tap closes it; a long
// press goes to the interactions delegate (held weakly). A picture given by URL is loaded through
// the image views' loader, or fetched by the viewer itself when none is installed. Its description line:
// `image viewer "<address>"`; the picture answers to the text "图片".
//
//   auto viewer = std::make_shared<ImageViewer>(info);
//   viewer->backgroundScale = 0.94;
//   viewer->showFromViewController(screen);
class ImageViewer : public UIViewController {
public:
    static constexpr const char* kPictureText = "图片";

    explicit ImageViewer(ImageViewerImageInfo info);

    const ImageViewerImageInfo& imageInfo() const { return info_; }
    // The picture shown now: the given one, or the one loaded from the URL, reduced to the
    // screen's size; null before that.
    std::shared_ptr<UIImage> currentImage() const;
    // The picture at its own size, for what reads its pixels (saving it, drawing on it): the given
    // one, or the whole picture at the URL loaded anew through the image views' loader, null when
    // it cannot be had. `done` runs on the main loop, at once when nothing need be loaded.
    void loadFullImage(std::function<void(std::shared_ptr<UIImage> image)> done) const;
    const std::shared_ptr<UIImageView>& imageView() const { return imageView_; }

    CGFloat backgroundScale = 1;
    bool blurredBackground = false;
    std::weak_ptr<ImageViewerInteractionsDelegate> interactionsDelegate;

    void showFromViewController(const std::shared_ptr<UIViewController>& controller);
    void loadView() override;
    bool prefersStatusBarHidden() const override { return true; }

    std::string className() const override { return "ImageViewer"; }

private:
    // Fetches the picture itself and answers it to the image view.
    void download(const UIImageView::LookupAnswer& answer);

    ImageViewerImageInfo info_;
    // Fetches the picture when no image loader is installed for image views.
    std::unique_ptr<HttpSessionManager> session_;
    std::shared_ptr<UIImageView> imageView_;
};
