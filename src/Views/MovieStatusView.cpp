/*
 * Shows either a loading animation with text or a message alone, switching between them on one
 * pair of subviews. The GIF's hidden flag is the only mode state: the setters change it and
 * layoutSubviews reads it to pick the positions, so both setters force a layout at once.
 */
#include "Views/MovieStatusView.h"

#include "Platform/UIKit/UIFont.h"
#include "Views/BundleGif.h"

MovieStatusView::MovieStatusView(CGRect frame) : UIView(frame) {
    setBackgroundColor(UIColor::clearColor());
    gifView = std::make_shared<GifView>(CGRectMake(0, 0, 28, 28), bundleGifData("009"));
    textLabel = std::make_shared<UILabel>(CGRectMake(0, 0, 100, 20));
    textLabel->setTextColor(UIColor::whiteColor());
    textLabel->setFont(UIFont::systemFontOfSize(15));
    addSubview(gifView);
    addSubview(textLabel);
}

void MovieStatusView::setLoadingString(const std::string& text) {
    gifView->setHidden(false);
    textLabel->setText(text);
    setNeedsLayout();
    layoutIfNeeded();
}

void MovieStatusView::setMsgString(const std::string& text) {
    gifView->setHidden(true);
    textLabel->setText(text);
    setNeedsLayout();
    layoutIfNeeded();
}

void MovieStatusView::layoutSubviews() {
    UIView::layoutSubviews();
    CGSize size = bounds().size;
    if (gifView->isHidden()) {
        textLabel->setCenter(CGPointMake(size.width / 2, size.height / 2));
    } else {
        // The offsets set the pair side by side: at width 200 the GIF spans 46 to 74 and the label
        // 80 to 180.
        gifView->setCenter(CGPointMake(size.width / 2 - 40, size.height / 2));
        textLabel->setCenter(CGPointMake(size.width / 2 + 30, size.height / 2));
    }
}
