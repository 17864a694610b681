#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Models/Chat/CarryingStatusUserInfo.h"
#include "Platform/UIKit/UICollectionView.h"
#include "Platform/UIKit/UICollectionViewCell.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UITableViewCell.h"

// The red shade over the portrait of a muted student.
class DisabledShadeImageView : public UIView {
public:
    explicit DisabledShadeImageView(CGRect frame);
    std::shared_ptr<UIView> contentView;
    std::string className() const override { return "DisabledShadeImageView"; }
};

// One member in the group's portrait grid: portrait, name and the muted shade.
class HeadImageItem : public UICollectionViewCell {
public:
    static constexpr const char* kReuseIdentifier = "GradientCell";

    explicit HeadImageItem(CGRect frame);

    void setUserinfo(CarryingStatusUserInfoPtr member);
    const CarryingStatusUserInfoPtr& userinfo() const { return userinfo_; }

    std::shared_ptr<UIImageView> headImage;
    std::shared_ptr<UILabel> nameLabel;
    std::shared_ptr<DisabledShadeImageView> disabledShadeImageView;

    std::string className() const override { return "HeadImageItem"; }

private:
    CarryingStatusUserInfoPtr userinfo_;
};

// The group settings' first row: the members' portraits in a grid of 70 × 100 items, at most 50
// on a phone whose longer side is 736 points and 40 on others. A tap on a portrait runs
// `willChatWithUserBlock`.
class GroupHeadImageCell : public UITableViewCell,
                           public UICollectionViewDataSource,
                           public UICollectionViewDelegate {
public:
    static constexpr const char* kReuseIdentifier = "GroupHeadImageCell";

    GroupHeadImageCell(UITableViewCellStyle style, std::string reuseIdentifier);

    // Items the grid shows at most on this device.
    static size_t maximumItems();

    std::vector<CarryingStatusUserInfoPtr> users;
    std::shared_ptr<UICollectionView> headImageCollectionView;
    std::function<void(const CarryingStatusUserInfoPtr& member)> willChatWithUserBlock;

    void layoutSubviews() override;
    int collectionViewNumberOfItemsInSection(UICollectionView& collectionView, int section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(
        UICollectionView& collectionView, const NSIndexPath& indexPath) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                const NSIndexPath& indexPath) override;

    std::string className() const override { return "GroupHeadImageCell"; }
};
