#pragma once

#include <memory>
#include <string>

#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/NSIndexPath.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UITableViewCell.h"
#include "Views/HorizontalImageButton.h"

class KAVOViewModel;
class ViewInteractiveModel;

// A list screen that opens an item's comments and reads the item's counters back when it
// reappears. The row hands it the opened row and fresh counters before the comment action.
class ItemListScreen {
public:
    virtual ~ItemListScreen() = default;
    virtual std::string itemListClassName() const = 0;

    // The opened row, its item and the counters the opened page changes, written back on return.
    std::optional<NSIndexPath> currentIndexPath;
    ObjectPtr openedItem;
    std::shared_ptr<ViewInteractiveModel> interactiveModel;
};

// The shared row of the study lists: one resource, video or channel file with its subject badge,
// title, time, view counts, unread dot and the comment, favourite and praise actions, which run
// the list view model's shared commands and update the bound item in place. What the row shows
// and does is decided by the item's class; an item of another class binds only the play icon.
class ListUniversalTableViewCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "MovieListCell";
    static constexpr CGFloat kRowHeight = 154;

    ListUniversalTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier);

    void bindModel(const Value& item);
    // The list view model's cover table: video id text to the pending "" or [cover URL, player id].
    void setVideoInfo(const Value& videoDetailDic);
    static UIImagePtr makeSubscribeImageWithType(const Value& keyColor);

    void setMyViewModel(const std::shared_ptr<KAVOViewModel>& viewModel) { myViewModel = viewModel; }
    void setIndexPath(const NSIndexPath& path) { indexPath = path; }

    void commentAction();
    void collectAction();
    void clickAction();

    std::shared_ptr<UIImageView> headImgView;
    std::shared_ptr<UIImageView> playMovieImgView;
    std::shared_ptr<UILabel> testTitleLabel;
    std::shared_ptr<UILabel> classNameLabel;
    std::shared_ptr<UILabel> timeLabel;
    std::shared_ptr<UILabel> viewAmountLabel;
    std::shared_ptr<UIImageView> subjectImgView;
    std::shared_ptr<UILabel> subjectLabel;
    std::shared_ptr<UIImageView> noticeImageView;
    std::shared_ptr<HorizontalImageButton> commentBtn;
    std::shared_ptr<HorizontalImageButton> clickBtn;
    std::shared_ptr<UIButton> collectBtn;
    std::shared_ptr<UIView> listView;
    std::shared_ptr<UIView> contentListView;
    // The line between the item and its three actions.
    std::shared_ptr<UIImageView> linelabel;

    Value myDataList;
    std::weak_ptr<KAVOViewModel> myViewModel;
    NSIndexPath indexPath;
    std::string cc_id;

    std::string className() const override { return "ListUniversalTableViewCell"; }

private:
    void layOut();
    void placeNotice(bool read);
};
