/*
 * Lays out the whole alert in its constructor, from the screen's bounds, and sorts the touches on
 * it. A tapped button finds its alert through its superviews and calls buttonAction, which turns
 * the button's tag into an index for the block. hitTest is the other way in: it hides the alert as
 * soon as a point misses the box.
 */
#include "Views/AlertView.h"

#include "Platform/UIKit/UIScreen.h"

namespace {

const UIColor kTitleColor = UIColor::colorWithRGB255(51, 181, 229);

}  // namespace

AlertView::AlertView(const std::string& title, const std::string& message,
                     const std::vector<std::string>& buttonTitles)
    : UIView(UIScreen::mainScreen().bounds()) {
    setBackgroundColor(UIColor::blackColor().colorWithAlphaComponent(0.6));
    CGFloat boxWidth = UIScreen::mainScreen().bounds().size.width - 40;

    alertView = std::make_shared<UIView>(CGRectMake(20, 0, boxWidth, 141));
    alertView->setBackgroundColor(UIColor::whiteColor());
    alertView->layer().cornerRadius = 2;
    addSubview(alertView);
    // The box is made at y 0 and only gets its height on the screen here, from the alert's own
    // centre.
    alertView->setCenter(center());

    auto titleLabel = std::make_shared<UILabel>(CGRectMake(10, 10, boxWidth - 20, 20));
    titleLabel->setTextColor(kTitleColor);
    titleLabel->setFont(UIFont::systemFontOfSize(20));
    titleLabel->setText(title);
    alertView->addSubview(titleLabel);

    auto line = std::make_shared<UIView>(CGRectMake(0, 40, boxWidth, 1));
    line->setBackgroundColor(kTitleColor);
    alertView->addSubview(line);

    auto messageLabel = std::make_shared<UILabel>(CGRectMake(10, 51, boxWidth - 20, 40));
    messageLabel->setTextColor(UIColor::blackColor());
    messageLabel->setFont(UIFont::systemFontOfSize(15));
    messageLabel->setNumberOfLines(0);
    messageLabel->setText(message);
    alertView->addSubview(messageLabel);

    // An empty list gives width 0 instead of a division by zero. Two titles in a box of 335 points
    // get 167.5 points each.
    CGFloat buttonWidth = buttonTitles.empty() ? 0 : boxWidth / static_cast<CGFloat>(buttonTitles.size());
    for (size_t i = 0; i < buttonTitles.size(); ++i) {
        auto button = std::make_shared<UIButton>(CGRectMake(buttonWidth * i, 101, buttonWidth, 40));
        button->setTag(kButtonTagBase + static_cast<int>(i));
        button->setTitle(buttonTitles[i], UIControlStateNormal);
        button->setTitleColor(UIColor::blackColor(), UIControlStateNormal);
        button->titleLabel()->setFont(UIFont::systemFontOfSize(13));
        button->layer().borderColor = UIColor::lightGrayColor();
        button->layer().borderWidth = 0.3;
        // The handler captures nothing and climbs from button to box to alert, so no button keeps
        // its alert alive. The buttons must therefore stay direct subviews of the box, and the box
        // of the alert.
        button->addTarget(
            nullptr,
            [](const std::shared_ptr<UIControl>& sender) {
                auto box = sender->superview();
                auto alert = box ? std::dynamic_pointer_cast<AlertView>(box->superview()) : nullptr;
                if (alert) alert->buttonAction(sender);
            },
            UIControlEventTouchUpInside);
        alertView->addSubview(button);
    }
}

void AlertView::buttonAction(const std::shared_ptr<UIControl>& button) {
    if (buttonIndexBlock) buttonIndexBlock(button->tag() - kButtonTagBase);
}

std::shared_ptr<UIView> AlertView::hitTest(CGPoint point) {
    auto hit = UIView::hitTest(point);
    // Whatever lies on the box (its labels, its line, its buttons) belongs to the box.
    bool onBox = hit && (hit == alertView || hit->isDescendantOfView(alertView.get()));
    // A null hit counts as off the box too. Merely asking about a point outside the box hides the
    // alert, whether or not a tap follows.
    if (!onBox) setHidden(true);
    return hit;
}
