/*
 * Shows the first activity item as a reply to the user's comment, with a count of unread ones, and
 * on a tap marks them read before passing control on. createUI has to run first: it builds the
 * subviews once and refreshes the badge and the message line on each call. layoutSubviews later
 * fits the widths. A tap does not refresh the badge itself; that takes another createUI.
 */
#include "Views/Chat/CommunicateHeaderView.h"

#include <algorithm>

#include "Models/SessionKeychain.h"
#include "Platform/CoreData/CoreDataStack.h"
#include "Platform/UIKit/UIGestureRecognizers.h"
#include "Views/Chat/PortraitLookup.h"

CommunicateHeaderView::CommunicateHeaderView(CGRect frame, std::function<void()> block)
    : UIView(CGRectMake(frame.origin.x, frame.origin.y, frame.size.width, kHeight)),
      tapActionBlock(std::move(block)) {}

// Kept out of the constructor because shared_from_this works only once a shared_ptr owns the view.
void CommunicateHeaderView::build() {
    CGFloat width = frame().size.width;
    setBackgroundColor(UIColor::whiteColor());
    messageInfoView = std::make_shared<UIView>(CGRectMake(0, 0, width, kHeight));
    messageInfoView->setUserInteractionEnabled(true);
    addSubview(messageInfoView);
    trendsImageView = std::make_shared<UIImageView>(CGRectMake(14, 20, 48, 48));
    trendsImageView->setImage(UIImage::imageNamed("icon_trends"));
    messageInfoView->addSubview(trendsImageView);
    auto title = std::make_shared<UILabel>(CGRectMake(74, 20, 100, 22));
    title->setText("动态");
    title->setFont(UIFont::systemFontOfSize(16));
    messageInfoView->addSubview(title);
    portraitImageView = std::make_shared<UIImageView>(CGRectMake(74, 46, 24, 24));
    portraitImageView->layer().cornerRadius = 12;
    portraitImageView->setClipsToBounds(true);
    portraitImageView->setHidden(true);
    messageInfoView->addSubview(portraitImageView);
    messageLabel = std::make_shared<UILabel>(CGRectMake(104, 46, width - 120, 24));
    messageLabel->setFont(UIFont::systemFontOfSize(13));
    messageLabel->setTextColor(UIColor::grayColor());
    messageLabel->setHidden(true);
    messageInfoView->addSubview(messageLabel);
    badgeView = BadgeView::badgeViewWithParentView(trendsImageView, BadgeView::Alignment::TopRight);
    // The recogniser hangs on a subview of this header, so a strong capture would make a cycle and
    // keep the header alive.
    std::weak_ptr<CommunicateHeaderView> weak =
        std::static_pointer_cast<CommunicateHeaderView>(shared_from_this());
    messageInfoView->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([weak](const auto&) {
        if (auto self = weak.lock()) self->messageInfoTapAction();
    }));
}

// The list gives the header its width when it places it.
void CommunicateHeaderView::layoutSubviews() {
    UIView::layoutSubviews();
    if (!messageInfoView) return;
    CGFloat width = bounds().size.width;
    messageInfoView->setFrame(CGRectMake(0, 0, width, kHeight));
    // The 120 is 104 points on the left plus 16 on the right: a width of 375 leaves 255, and
    // anything under 120 leaves 0 rather than a negative width.
    messageLabel->setFrame(CGRectMake(104, 46, std::max(width - 120, 0.0), 24));
}

void CommunicateHeaderView::createUI(const std::optional<ActivityItems>& rows) {
    if (!messageInfoView) build();
    // An empty list passed in counts as given; only a missing one is looked up.
    ActivityItems items = rows ? *rows : currentUserActivityItems();
    size_t unread = static_cast<size_t>(
        std::count_if(items.begin(), items.end(), [](const auto& item) { return item->isRead == 0; }));
    badgeView->setBadgeText(unread > 0 ? std::to_string(unread) : "");
    portraitImageView->setHidden(unread == 0);
    messageLabel->setHidden(unread == 0);
    // Calling front() on an empty list is undefined. The portrait and text are already hidden by
    // now, since nothing is unread.
    if (items.empty()) return;
    // Relies on the rows coming newest first.
    const auto& newest = items.front();
    messageLabel->setText(newest->name + "回复了你的评论");
    if (newest->uid.empty()) return;
    // The header keeps to itself: the feed's portrait cache is neither read nor filled here.
    showPortraitOfUser(portraitImageView, newest->uid, PortraitCaching::None);
}

void CommunicateHeaderView::messageInfoTapAction() {
    std::string userId = SessionKeychain::userId().value_or("");
    std::weak_ptr<CommunicateHeaderView> weak =
        std::static_pointer_cast<CommunicateHeaderView>(shared_from_this());
    CoreDataStack::saveWithBlock(
        [userId](Context& context) {
            auto unread = MyCommentRecord::findAllOf(
                userId, Predicate::predicateWithFormat("isRead = %@", "0"), context);
            // The records were fetched in this block's context, so the change belongs to the save
            // that follows.
            for (const auto& item : unread) item->isRead = 1;
        },
        [weak](bool, const std::string&) {
            // The save's result is ignored, so the tap action runs after a failure too, but not
            // once the header is gone.
            auto self = weak.lock();
            if (self && self->tapActionBlock) self->tapActionBlock();
        });
}
