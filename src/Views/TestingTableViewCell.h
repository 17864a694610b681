#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/NSIndexPath.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UITableViewCell.h"
#include "Views/HorizontalImageButton.h"

class KAVOViewModel;

// The row of one test wherever tests are listed: title, period, subject badge, unread dot, the
// state icon of the test state rule and, except for a favourite, the comment, favourite and
// praise buttons, which run the hosting view model's shared commands and update the bound item
// in place. What the row shows and sends is decided by the item's class: a class or channel test
// of the test list (ExamListModel, DataWithNoBindModel), a channel page's file
// (SubscribeDetailModel), a class material (MyClassDetailModel) or a favourite (MyFileStore).
class TestingTableViewCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "TestingTableViewCell";
    static constexpr CGFloat kRowHeight = 154;

    TestingTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier);

    // Both show any of the five kinds; an item of another class changes nothing but `myDataList`.
    void bindModel(const Value& item);
    void bindDetailModel(const Value& item);
    // The state icon of a state (none: no image).
    static UIImagePtr stateImage(std::optional<int> state);

    // Opens the item's comments through the hosting list, which keeps the row and its counters.
    void commentAction();
    void collectAction();
    void clickAction();

    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UILabel> limitLabel;
    std::shared_ptr<UILabel> durationLabel;
    std::shared_ptr<UILabel> rankingLabel;
    std::shared_ptr<UIImageView> logoImageView;
    std::shared_ptr<UILabel> subjectLabel;
    std::shared_ptr<UIImageView> noticeImageView;
    std::shared_ptr<UIImageView> headImageView;
    std::shared_ptr<HorizontalImageButton> commentBtn;
    std::shared_ptr<UIButton> collectBtn;
    std::shared_ptr<HorizontalImageButton> clickBtn;
    std::shared_ptr<UIView> testView;
    std::shared_ptr<UIView> testContentView;

    std::weak_ptr<KAVOViewModel> myViewModel;
    Value myDataList;
    NSIndexPath indexPath;

    std::string className() const override { return "TestingTableViewCell"; }

private:
    void layOut();
};

// A test's period "yyyy/MM/dd-yyyy/MM/dd" from two "yyyy-MM-dd HH:mm:ss" texts; empty when either
// is missing or unreadable.
std::string testPeriod(const std::optional<std::string>& beginDate,
                       const std::optional<std::string>& endDate);
