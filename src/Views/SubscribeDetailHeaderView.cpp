/*
 * Builds the header's subviews once at fixed positions, then refills them whenever a channel model
 * is set. The labels and the icon take their places from the screen width at construction, while
 * the expand button is placed again on each layout pass, since it depends on the header's current
 * height. A tap on that button goes through pullBtnAction to whatever block the owner has put in
 * pullBlock; the header does not resize itself.
 */
#include "Views/SubscribeDetailHeaderView.h"

#include "Platform/UIKit/NSAttributedString.h"
#include "Platform/UIKit/UIScreen.h"
#include "Utils/KAVOUtil.h"

namespace {

// Shown until the opener's channel replaces it.
constexpr const char* kPlaceholderDescription =
    "本订阅号由物理教研组老师维护，分享课堂重难点讲解与练习。每周更新，敬请关注。每周更新，敬请关注。";
constexpr CGFloat kPullSize = 20;
// From the button's corner to the header's lower right corner.
constexpr CGFloat kPullRightInset = 32;
// Both insets reach to the button's upper left corner, so its own 20 points are part of them. In a
// header 130 high the button spans 102 to 122, leaving 8 points below it and 12 to its right.
constexpr CGFloat kPullBottomInset = 28;

}  // namespace

SubscribeDetailHeaderView::SubscribeDetailHeaderView(CGRect frame) : UIView(frame) {
    initViews();
}

void SubscribeDetailHeaderView::initViews() {
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    subjectImgView = std::make_shared<UIImageView>(CGRectMake(12, 10, 75, 75));
    subjectImgView->setImage(UIImage::imageNamed("physics_subscribe"));
    addSubview(subjectImgView);
    // Starts 12 points right of the icon, which ends at 87, and stops 24 short of the screen's
    // right edge.
    titleLabel = std::make_shared<UILabel>(CGRectMake(99, 15, width - 123, 20));
    titleLabel->setBackgroundColor(UIColor::clearColor());
    addSubview(titleLabel);
    fansLabel = std::make_shared<UILabel>(CGRectMake(99, 37, 75, 20));
    fansLabel->setText("粉丝 2365");
    fansLabel->setTextColor(UIColor::grayColor());
    fansLabel->setTextAlignment(NSTextAlignment::Center);
    fansLabel->setFont(UIFont::systemFontOfSize(13));
    addSubview(fansLabel);
    detailLabel = std::make_shared<UILabel>(CGRectMake(99, 60, width - 124, 40));
    detailLabel->setNumberOfLines(0);
    detailLabel->setBackgroundColor(UIColor::clearColor());
    detailLabel->setAttributedText(NSAttributedString(kPlaceholderDescription, {}, 2));
    detailLabel->setTextColor(UIColor::grayColor());
    detailLabel->setFont(UIFont::systemFontOfSize(13));
    detailLabel->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    detailLabel->setTag(kDetailTag);
    addSubview(detailLabel);
    pullBtn = std::make_shared<UIButton>(
        CGRectMake(width - kPullRightInset, frame().size.height - kPullBottomInset, kPullSize, kPullSize));
    pullBtn->setImage(UIImage::imageNamed("xiaRefresh"), UIControlStateNormal);
    // The button lives inside the header, so the header outlives every tap on it.
    pullBtn->addTarget(
        nullptr, [this](const std::shared_ptr<UIControl>&) { pullBtnAction(); }, UIControlEventTouchUpInside);
    pullBtn->setTag(kPullTag);
    addSubview(pullBtn);
}

void SubscribeDetailHeaderView::setHeaderModel(const std::shared_ptr<SubscribeDetailHeaderViewModel>& model) {
    // Stored before the null check, so a null model clears headerModel while the views go on
    // showing the previous channel.
    headerModel = model;
    if (!model) return;
    subjectImgView->setImage(KAVOUtil::returnImageBySubscribe(model->subject));
    titleLabel->setText(model->name);
    // An absent fan count is shown as 0.
    fansLabel->setText("粉丝 " + (model->fansNum ? std::to_string(*model->fansNum) : std::string("0")));
    detailLabel->setText(model->desc);
}

void SubscribeDetailHeaderView::layoutSubviews() {
    UIView::layoutSubviews();
    CGSize size = bounds().size;
    pullBtn->setFrame(
        CGRectMake(size.width - kPullRightInset, size.height - kPullBottomInset, kPullSize, kPullSize));
}

void SubscribeDetailHeaderView::pullBtnAction() {
    // Calling an empty std::function throws, so a header without a block ignores the tap.
    if (pullBlock) pullBlock();
}
