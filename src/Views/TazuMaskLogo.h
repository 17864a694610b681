#pragma once

#include <functional>
#include <memory>

#include "Platform/UIKit/UIImage.h"
#include "Views/TazuDragView.h"

// A small floating picture the user drags about and taps; one shared instance is the floating
// back button of the sign-up payment page.
class TazuMaskLogo : public TazuDragView {
public:
    using TapBlock = std::function<void(const std::shared_ptr<TazuMaskLogo>& logo)>;

    // 56 × 56 at the origin.
    TazuMaskLogo();
    explicit TazuMaskLogo(CGRect frame);
    // The image shown in `frame`, which also becomes the logo's bounds.
    TazuMaskLogo(const UIImagePtr& image, CGRect withFrame);
    // As large as the image.
    explicit TazuMaskLogo(const UIImagePtr& image);

    // The one shared logo, made on first use.
    static const std::shared_ptr<TazuMaskLogo>& shareWindow();
    // A new logo showing "back_tazu.png" at 56 × 56.
    static std::shared_ptr<TazuMaskLogo> maskLogoView();

    void setTapCallback(TapBlock block) { tapBlock = std::move(block); }

    TapBlock tapBlock;

    std::string className() const override { return "TazuMaskLogo"; }
};
