/*
 * Fills a light grey bar with two equally wide buttons at its full height, comment on the left,
 * praise on the right.
 */
#include "Views/VideoHorizontalView.h"

#include "Platform/UIKit/UIScreen.h"

VideoHorizontalView::VideoHorizontalView(CGRect frame) : UIView(frame) {
    setBackgroundColor(UIColor::colorWithRed(245 / 255.0, 245 / 255.0, 248 / 255.0, 1));
    // Half comes from the screen's width, so the given frame decides only the buttons' height.
    CGFloat half = UIScreen::mainScreen().bounds().size.width / 2;
    CGFloat height = frame.size.height;
    commentButton = std::make_shared<HorizontalImageButton>(CGRectMake(0, 0, half, height));
    commentButton->setType(HorizontalImageButton::Comment);
    commentButton->setStyle(0);
    clickButton = std::make_shared<HorizontalImageButton>(CGRectMake(half, 0, half, height));
    clickButton->setType(HorizontalImageButton::Praise);
    clickButton->setStyle(0);
    addSubview(commentButton);
    addSubview(clickButton);
}
