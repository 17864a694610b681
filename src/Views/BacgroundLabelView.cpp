/*
 * Keeps a label of fixed size in the middle of its view, at construction and again at each layout
 * pass.
 */
#include "Views/BacgroundLabelView.h"

BacgroundLabelView::BacgroundLabelView(CGRect frame) : UIView(frame) {
    bacgroundLabel = std::make_shared<UILabel>(CGRectMake(0, 0, 100, 20));
    bacgroundLabel->setBackgroundColor(UIColor::clearColor());
    bacgroundLabel->setTextAlignment(NSTextAlignment::Center);
    bacgroundLabel->setTextColor(UIColor::lightGrayColor());
    bacgroundLabel->setFont(UIFont::systemFontOfSize(15));
    addSubview(bacgroundLabel);
    // Centres the label before any layout pass has run; the label must already exist, as
    // layoutSubviews uses it unchecked.
    layoutSubviews();
}

void BacgroundLabelView::layoutSubviews() {
    CGRect b = bounds();
    bacgroundLabel->setCenter({CGRectGetMidX(b), CGRectGetMidY(b)});
}

void BacgroundLabelView::setTipString(const std::string& tipString) {
    bacgroundLabel->setText(tipString);
}
