#pragma once

#include <memory>
#include <string>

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
// press goes to the interactions delegate (held weakly). Its description line:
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
    // The picture shown now: the given one, or the one loaded from the URL; null before that.
    std::shared_ptr<UIImage> currentImage() const;
    const std::shared_ptr<UIImageView>& imageView() const { return imageView_; }

    CGFloat backgroundScale = 1;
    bool blurredBackground = false;
    std::weak_ptr<ImageViewerInteractionsDelegate> interactionsDelegate;

    void showFromViewController(const std::shared_ptr<UIViewController>& controller);
    void loadView() override;
    bool prefersStatusBarHidden() const override { return true; }

    std::string className() const override { return "ImageViewer"; }

private:
    ImageViewerImageInfo info_;
    std::shared_ptr<UIImageView> imageView_;
};
