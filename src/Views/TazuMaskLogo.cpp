/*
 * Adds a tap to the draggable view and offers several ways to size it and fill it with a picture.
 * The image constructors delegate down to the frame constructor, which is where dragging and the
 * tap are set up.
 */
#include "Views/TazuMaskLogo.h"

#include "Platform/UIKit/UIGestureRecognizers.h"
#include "Platform/UIKit/UIImageView.h"

namespace {

constexpr CGFloat kLogoSide = 56;

}  // namespace

TazuMaskLogo::TazuMaskLogo() : TazuMaskLogo(CGRectMake(0, 0, kLogoSide, kLogoSide)) {}

TazuMaskLogo::TazuMaskLogo(CGRect frame) : TazuDragView(frame) {
    dragEnable = true;
    auto tap =
        std::make_shared<UITapGestureRecognizer>([](const std::shared_ptr<UIGestureRecognizer>& recognizer) {
            // The logo is taken from the recognizer because no shared_ptr to it exists yet while
            // the constructor runs, and tapBlock needs one.
            auto logo = std::dynamic_pointer_cast<TazuMaskLogo>(recognizer->view());
            if (logo && logo->tapBlock) logo->tapBlock(logo);
        });
    tap->setNumberOfTapsRequired(1);
    tap->setNumberOfTouchesRequired(1);
    addGestureRecognizer(tap);
}

TazuMaskLogo::TazuMaskLogo(const UIImagePtr& image, CGRect withFrame) : TazuMaskLogo() {
    auto imageView = std::make_shared<UIImageView>(withFrame);
    imageView->setImage(image);
    addSubview(imageView);
    setBounds(withFrame);
}

// A null image gives a logo of zero size.
TazuMaskLogo::TazuMaskLogo(const UIImagePtr& image)
    : TazuMaskLogo(image ? CGRect{{0, 0}, image->size()} : CGRectZero) {
    addSubview(std::make_shared<UIImageView>(image));
}

const std::shared_ptr<TazuMaskLogo>& TazuMaskLogo::shareWindow() {
    // Held by a static, so this logo and its tapBlock last until the program ends.
    static const std::shared_ptr<TazuMaskLogo> logo = maskLogoView();
    return logo;
}

std::shared_ptr<TazuMaskLogo> TazuMaskLogo::maskLogoView() {
    return std::make_shared<TazuMaskLogo>(UIImage::imageNamed("back_tazu.png"),
                                          CGRectMake(0, 0, kLogoSide, kLogoSide));
}
