/*
 * Shows one timetable slot as a row: the times on the left and a sideways-scrolling strip of
 * subject buttons on the right. bindObject makes the fixed views on the first call and reuses them
 * later, but rebuilds the strip each time. While it goes through the classes it marks the
 * student's own and the currently chosen one. A tap passes the subject's classes to the owner
 * found through getNextResponder.
 */
#include "Views/QueryClassResultTableViewCell.h"

#include <algorithm>

#include "Models/MyClassInfoModel.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIScreen.h"
#include "Platform/UIKit/UIScrollView.h"
#include "Utils/KAVOUtil.h"
#include "View-Models/ClassSignUp/ClassTimetable.h"
#include "Views/ViewAncestor.h"

namespace {

constexpr const char* kAreaNames[] = {"上午", "下午", "晚上"};
constexpr CGFloat kButtonStep = 50;

}  // namespace

// A subject that is not in this list gets no button, even if the slot has classes for it.
const std::vector<std::string>& QueryClassResultTableViewCell::subjectOrder() {
    static const std::vector<std::string> order{"数", "语", "英", "政", "史", "地", "化", "物",
                                                "生", "文", "联", "专", "优", "港", "全"};
    return order;
}

void QueryClassResultTableViewCell::build() {
    UIView& content = *contentView();
    firstTimeLabel = std::make_shared<UILabel>(CGRectMake(8, 20, 60, 20));
    secondTimeLabel = std::make_shared<UILabel>(CGRectMake(8, 45, 60, 16));
    thirdTimeLabel = std::make_shared<UILabel>(CGRectMake(8, 65, 60, 16));
    iconImageView = std::make_shared<UIImageView>(CGRectMake(60, 8, 12, 12));
    iconImageView->setImage(UIImage::imageNamed("icon_hasselect_row"));
    classContentView =
        std::make_shared<UIView>(CGRectMake(76, 0, UIScreen::mainScreen().bounds().size.width - 76, 100));
    for (const auto& view : std::vector<std::shared_ptr<UIView>>{
             firstTimeLabel, secondTimeLabel, thirdTimeLabel, iconImageView, classContentView})
        content.addSubview(view);
}

void QueryClassResultTableViewCell::bindObject(const Value& slot, const NSIndexPath& indexPath,
                                               const std::vector<std::string>& myClasses,
                                               const std::string& selectClassCode) {
    if (!firstTimeLabel) build();
    setBackgroundColor(UIColor::clearColor());
    // A reused cell still carries the marks of its last slot, so they are cleared here and set
    // again below if a class matches.
    hasSelected = 0;
    iconImageView->setHidden(true);
    // Clamping keeps the index inside the three names: a value of 5 reads as 2 and -1 as 0.
    int area = std::clamp(slot[TimetableSlot::dateArea].intValue(), 0, 2);
    firstTimeLabel->setText(kAreaNames[area]);
    secondTimeLabel->setText(slot[TimetableSlot::beginTime].string());
    thirdTimeLabel->setText("-" + slot[TimetableSlot::endTime].string());

    // The loop runs over a copy, because each removal changes the view's own list of subviews.
    for (const auto& old : std::vector<std::shared_ptr<UIView>>(classContentView->subviews()))
        old->removeFromSuperview();
    const Value& bySubject = slot[TimetableSlot::data];
    auto scroll = std::make_shared<UIScrollView>(CGRectMake(
        0, 0, UIScreen::mainScreen().bounds().size.width - 76, classContentView->bounds().size.height));
    scroll->setContentSize(
        CGSizeMake(kButtonStep * bySubject.count(), classContentView->bounds().size.height));
    scroll->setShowsHorizontalScrollIndicator(false);
    scroll->setAlwaysBounceHorizontal(true);
    classContentView->addSubview(scroll);

    std::weak_ptr<QueryClassResultTableViewCell> weak =
        std::static_pointer_cast<QueryClassResultTableViewCell>(shared_from_this());
    int index = 0;
    for (const std::string& subject : subjectOrder()) {
        if (!bySubject.contains(subject)) continue;
        // The index advances only for subjects the slot has, so the buttons stand without holes:
        // three subjects sit at x = 5, 55 and 105, whatever their places in the fixed order.
        auto button = std::make_shared<UIButton>(CGRectMake(index++ * kButtonStep + 5, 29, 40, 40));
        button->setTitle(subject, UIControlStateNormal);
        button->setBackgroundImage(KAVOUtil::returnImageForSignUp(subject), UIControlStateNormal);
        // The tick fills the button's lower right corner: 26 + 14 = 40, the button's side.
        auto check = std::make_shared<UIImageView>(CGRectMake(26, 26, 14, 14));
        check->setImage(UIImage::imageNamed("icon_selected"));
        check->setHidden(true);
        button->addSubview(check);
        const Value::Array& classes = bySubject[subject].array();
        for (const Value& offered : classes) {
            std::string code = offered[ClassKey::code].string();
            // One class of the student's own changes this button's image, but the grey background,
            // the row icon and hasSelected apply to the whole slot.
            if (std::find(myClasses.begin(), myClasses.end(), code) != myClasses.end()) {
                button->setBackgroundImage(UIImage::imageNamed("icon_hasselect"), UIControlStateNormal);
                iconImageView->setHidden(false);
                setBackgroundColor(UIColor::colorWithRed(0.84, 0.84, 0.84, 1));
                hasSelected = 1;
            }
            // An empty selectClassCode means no choice, so it must not match a class whose code is
            // empty too.
            if (!selectClassCode.empty() && code == selectClassCode) check->setHidden(false);
        }
        // The handler copies the class list, so it does not depend on the slot after binding. It
        // holds the cell weakly, because the cell owns the button and a strong reference would
        // form a cycle. The owner and hasSelected are read at the tap, when all subjects have been
        // checked, and without an owner the tap does nothing.
        button->addTarget(
            nullptr,
            [weak, subject, classes, indexPath, selectClassCode](const auto&) {
                auto self = weak.lock();
                auto owner = self ? self->getNextResponder() : nullptr;
                if (owner)
                    owner->openSubject(subject, classes, indexPath, self->hasSelected != 0, selectClassCode);
            },
            UIControlEventTouchUpInside);
        scroll->addSubview(button);
    }
}

std::shared_ptr<QueryClassResultCellOwner> QueryClassResultTableViewCell::getNextResponder() const {
    return responderOfType<QueryClassResultCellOwner>(*this);
}
