/*
 * Builds an empty list's placeholder: a picture, a line of text and one or two buttons. The
 * constructor picks one of two layouts from the type, and both go through the same helpers for the
 * picture, the text and the buttons. Frames are worked out once, from the width the view is
 * constructed with. A tap looks up the view and runs the callback stored there at that moment, so
 * callbacks may be set or changed after construction.
 */
#include "Views/IncreasedView.h"

#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"
#include "Views/ViewAncestor.h"

namespace {

const UIColor kButtonColor = UIColor::colorWithRGB255(41, 184, 158);

}  // namespace

IncreasedView::IncreasedView(CGRect frame, uint64_t type) : UIView(frame) {
    if (type != 0) {
        buildAll();
    } else {
        buildOnly();
    }
}

// The callback is named by a pointer to member, because the owner sets it only after the
// constructor has built the button. The handler captures that pointer and not the view, so button
// and view don't keep each other alive.
std::shared_ptr<UIButton> IncreasedView::addButton(const std::string& title, CGRect frame,
                                                   std::function<void()> IncreasedView::*block) {
    auto button = std::make_shared<UIButton>(frame);
    button->setTitle(title, UIControlStateNormal);
    button->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    button->setBackgroundColor(kButtonColor);
    button->layer().cornerRadius = 4;
    button->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    button->addTarget(
        nullptr,
        [block](const std::shared_ptr<UIControl>& sender) {
            auto owner = ancestorOfType<IncreasedView>(sender);
            if (!owner) return;
            // Copied out before the call, so the callback may replace its own property while it
            // runs; an empty one is skipped.
            if (auto callback = (*owner).*block) callback();
        },
        UIControlEventTouchUpInside);
    addSubview(button);
    return button;
}

// The picture and the line of text both layouts open with.
void IncreasedView::addInvitation(const std::string& invitation) {
    CGFloat w = bounds().size.width;
    auto picture = std::make_shared<UIImageView>(CGRectMake((w - 120) / 2, 40, 120, 120));
    picture->setImage(UIImage::imageNamed("increased_empty"));
    addSubview(picture);
    auto text = std::make_shared<UILabel>(CGRectMake(0, 175, w, 20));
    text->setText(invitation);
    text->setTextAlignment(NSTextAlignment::Center);
    text->setTextColor(UIColor::lightGrayColor());
    text->setFont(UIFont::systemFontOfSize(14));
    addSubview(text);
}

// The layout "IncreasedAll": the bind and the subscribe buttons side by side.
void IncreasedView::buildAll() {
    layoutName_ = "IncreasedAll";
    addInvitation("绑定学生编号或订阅后，这里会有更多内容");
    CGFloat w = bounds().size.width;
    // Two 120-point buttons with a 20-point gap around the middle: at width 320 they span 30 to
    // 150 and 170 to 290. The members are weak, as the view's subviews own the buttons.
    bindStudentNumBtn =
        addButton("绑定学生编号", CGRectMake(w / 2 - 130, 215, 120, 36), &IncreasedView::bindBlock);
    attentionSubcribeBtnR =
        addButton("添加订阅", CGRectMake(w / 2 + 10, 215, 120, 36), &IncreasedView::attentionBlock);
}

// The layout "IncreasedOnly": the subscribe button alone.
void IncreasedView::buildOnly() {
    layoutName_ = "IncreasedOnly";
    addInvitation("订阅后，这里会有更多内容");
    CGFloat w = bounds().size.width;
    // The two members of the other layout stay empty here, so lock them and check before use.
    attentionSubcribeBtn =
        addButton("添加订阅", CGRectMake((w - 120) / 2, 215, 120, 36), &IncreasedView::attentionBlock);
}
