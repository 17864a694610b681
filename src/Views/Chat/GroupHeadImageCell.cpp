/*
 * Shows group members as a grid of round portraits inside a single table row. The cell is its own
 * data source and delegate: the collection view asks it for the count and the items, both taken
 * from users, and reports taps that go on to willChatWithUserBlock. The connection is made at the
 * first layout, not at construction, and the grid is stretched to the row at each layout. The grid
 * doesn't scroll, so the row has to be high enough for its lines.
 */
#include "Views/Chat/GroupHeadImageCell.h"

#include <algorithm>

#include "Platform/UIKit/UICollectionViewFlowLayout.h"
#include "Platform/UIKit/UIScreen.h"

DisabledShadeImageView::DisabledShadeImageView(CGRect frame) : UIView(frame) {
    contentView = std::make_shared<UIView>(bounds());
    addSubview(contentView);
}

HeadImageItem::HeadImageItem(CGRect frame) : UICollectionViewCell(frame) {
    // 5 + 60 + 5 fills the item's width of 70, and a radius of 30, half the side, makes the
    // portrait a circle.
    headImage = std::make_shared<UIImageView>(CGRectMake(5, 4, 60, 60));
    headImage->layer().cornerRadius = 30;
    headImage->setClipsToBounds(true);
    headImage->setImage(UIImage::imageNamed("icon_portrait.png"));
    nameLabel = std::make_shared<UILabel>(CGRectMake(0, 74, 70, 10));
    nameLabel->setTextColor(UIColor::darkGrayColor());
    nameLabel->setFont(UIFont::systemFontOfSize(12));
    nameLabel->setTextAlignment(NSTextAlignment::Center);
    // Takes the portrait's frame and radius and is added last, so it covers exactly the portrait
    // and lies above it.
    disabledShadeImageView = std::make_shared<DisabledShadeImageView>(headImage->frame());
    disabledShadeImageView->setBackgroundColor(UIColor::colorWithRed(0.96, 0.44, 0.38, 0.8));
    disabledShadeImageView->layer().cornerRadius = 30;
    disabledShadeImageView->setClipsToBounds(true);
    disabledShadeImageView->setHidden(true);
    for (const auto& view :
         std::vector<std::shared_ptr<UIView>>{headImage, nameLabel, disabledShadeImageView})
        contentView()->addSubview(view);
}

void HeadImageItem::setUserinfo(CarryingStatusUserInfoPtr member) {
    userinfo_ = std::move(member);
    // A null member is stored, but the lines below would dereference it.
    if (!userinfo_) return;
    nameLabel->setText(userinfo_->userInfo.name);
    headImage->setImageWithURL(userinfo_->userInfo.portraitUri, UIImage::imageNamed("icon_portrait.png"));
    // Set in both directions on each call, so an item reused for another member doesn't keep the
    // shade of the one before.
    disabledShadeImageView->setHidden(userinfo_->userSessionStatus != 1);
}

GroupHeadImageCell::GroupHeadImageCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->setMinimumInteritemSpacing(0);
    // With items 100 high, the lines of the grid start 110 apart.
    layout->setMinimumLineSpacing(10);
    layout->setItemSize({70, 100});
    layout->setSectionInset({5, 14, 5, 14});
    headImageCollectionView = std::make_shared<UICollectionView>(contentView()->bounds(), layout);
    headImageCollectionView->setBackgroundColor(UIColor::whiteColor());
    headImageCollectionView->setShowsVerticalScrollIndicator(false);
    headImageCollectionView->setScrollEnabled(false);
    headImageCollectionView->setBounces(false);
    headImageCollectionView->registerClass<HeadImageItem>(HeadImageItem::kReuseIdentifier);
    contentView()->addSubview(headImageCollectionView);
}

// Compares the longer side, so turning the device changes nothing: 414 × 736 and 736 × 414 both
// give 50.
size_t GroupHeadImageCell::maximumItems() {
    CGSize screen = UIScreen::mainScreen().bounds().size;
    return std::max(screen.width, screen.height) == 736 ? 50 : 40;
}

void GroupHeadImageCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    // shared_from_this needs an owning shared pointer, which doesn't exist yet in the constructor.
    // The test keeps later layouts from connecting again.
    if (!headImageCollectionView->dataSource()) {
        auto self = std::static_pointer_cast<GroupHeadImageCell>(shared_from_this());
        headImageCollectionView->setDataSource(std::static_pointer_cast<UICollectionViewDataSource>(self));
        headImageCollectionView->setDelegate(std::static_pointer_cast<UICollectionViewDelegate>(self));
    }
    headImageCollectionView->setFrame(contentView()->bounds());
}

int GroupHeadImageCell::collectionViewNumberOfItemsInSection(UICollectionView&, int) {
    // Of 63 users the grid shows the first 40 or 50; shorter lists are shown whole.
    return static_cast<int>(std::min(users.size(), maximumItems()));
}

std::shared_ptr<UICollectionViewCell> GroupHeadImageCell::collectionViewCellForItemAtIndexPath(
    UICollectionView& collectionView, const NSIndexPath& indexPath) {
    // The cast relies on the constructor having registered HeadImageItem under this identifier.
    auto item = std::static_pointer_cast<HeadImageItem>(
        collectionView.dequeueReusableCellWithReuseIdentifier(HeadImageItem::kReuseIdentifier, indexPath));
    if (static_cast<size_t>(indexPath.row) < users.size())
        item->setUserinfo(users[static_cast<size_t>(indexPath.row)]);
    return item;
}

void GroupHeadImageCell::collectionViewDidSelectItemAtIndexPath(UICollectionView&,
                                                                const NSIndexPath& indexPath) {
    // The cast to size_t turns a negative row into a huge one, so a single comparison catches both
    // ends.
    if (static_cast<size_t>(indexPath.row) >= users.size() || !willChatWithUserBlock) return;
    willChatWithUserBlock(users[static_cast<size_t>(indexPath.row)]);
}
