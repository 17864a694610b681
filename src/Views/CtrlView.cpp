/*
 * Builds the parts of a video control bar with empty frames and places them in layoutSubviews()
 * from the current bounds, so a resize goes through the same code as the first layout. The buttons
 * and the time label keep fixed widths and the slider takes what is left.
 */
#include "Views/CtrlView.h"

#include "Platform/UIKit/UIFont.h"

namespace {

constexpr CGFloat kButtonSide = 35;
constexpr CGFloat kTimeWidth = 80;

}  // namespace

CtrlView::CtrlView(CGRect frame) : UIView(frame) {
    setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
    playBtn = std::make_shared<UIButton>(CGRectZero);
    playBtn->setImage(UIImage::imageNamed("MoviePlay"), UIControlStateNormal);
    progressSlider = std::make_shared<UISlider>(CGRectZero);
    timeLabel = std::make_shared<UILabel>(CGRectZero);
    timeLabel->setTextColor(UIColor::whiteColor());
    timeLabel->setFont(UIFont::systemFontOfSize(10));
    timeLabel->setText("00:00/00:00");
    scareAction = std::make_shared<UIButton>(CGRectZero);
    scareAction->setImage(UIImage::imageNamed("Movieall"), UIControlStateNormal);
    for (const std::shared_ptr<UIView>& part :
         std::initializer_list<std::shared_ptr<UIView>>{playBtn, progressSlider, timeLabel, scareAction}) {
        addSubview(part);
    }
    // Places the parts at once instead of waiting for the first layout pass.
    layoutSubviews();
}

void CtrlView::layoutSubviews() {
    UIView::layoutSubviews();
    CGSize size = bounds().size;
    playBtn->setFrame(CGRectMake(0, 0, kButtonSide, size.height));
    scareAction->setFrame(CGRectMake(size.width - kButtonSide, 0, kButtonSide, size.height));
    timeLabel->setFrame(CGRectMake(size.width - kButtonSide - kTimeWidth, 0, kTimeWidth, size.height));
    // The 10 is a 5-point gap on each side of the slider. A bar 320 wide leaves 320 - 70 - 80 - 10
    // = 160, so the slider runs from x 40 to 200 and the label starts at 205. A bar narrower than
    // 160 would give a negative width, which the next line holds at 0.
    CGFloat sliderWidth = size.width - 2 * kButtonSide - kTimeWidth - 10;
    progressSlider->setFrame(CGRectMake(kButtonSide + 5, 0, sliderWidth > 0 ? sliderWidth : 0, size.height));
}
