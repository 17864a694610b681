#pragma once

#include <memory>
#include <string>

#include "Models/MyClassInfoModel.h"
#include "Platform/UIKit/NSIndexPath.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UITableViewCell.h"

// What a screen that shows class cards hears from them; each screen takes what it needs.
class ClassSignUpCellOwner {
public:
    virtual ~ClassSignUpCellOwner() = default;
    // A card's select button was tapped; `selected` is its new state.
    virtual void setSelectedAtIndexPath(bool selected, const NSIndexPath& indexPath) {
        (void)selected, (void)indexPath;
    }
    // One of a card's delete buttons was tapped.
    virtual void deleteObjectAtIndexPath(const NSIndexPath& indexPath) { (void)indexPath; }
};

// The class card of the enrolment lists: name, code, address, dates, lesson time, teachers and
// status, with a select button where the list picks classes and delete buttons while the cart is
// edited. Taps go to the owner screen found up the responder chain; a card without one ignores them.
class ClassSignUpTableViewCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "ClassSignUpTableViewCell";
    static constexpr CGFloat kRowHeight = 180;
    // The space between two cards, above every card but the first.
    static constexpr CGFloat kCardGap = 11;

    ClassSignUpTableViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier);

    void bindObject(const std::shared_ptr<MyClassInfoModel>& model, const NSIndexPath& indexPath,
                    bool canSelected);
    std::shared_ptr<ClassSignUpCellOwner> getNextResponder() const;

    void selectAction();
    void deleteAction();
    void layoutSubviews() override;

    std::shared_ptr<MyClassInfoModel> myClassInfoModel;
    NSIndexPath indexPath;
    std::shared_ptr<UIButton> selectButton;
    std::shared_ptr<UILabel> classNameLabel;
    std::shared_ptr<UILabel> classCodeLabel;
    std::shared_ptr<UILabel> addressLabel;
    std::shared_ptr<UILabel> classDateLabel;
    std::shared_ptr<UILabel> classTimeLabel;
    std::shared_ptr<UILabel> teacherNamesLabel;
    std::shared_ptr<UILabel> hotLabel;
    // Leading space and select-button width.
    CGFloat leadingCellConstraint = 0;
    CGFloat selectButtonWidthConstraint = 0;
    std::shared_ptr<UIButton> deleteButton;
    // Beyond the right edge, uncovered when the card is swiped.
    std::shared_ptr<UIButton> renewDeleteButton;

    std::string className() const override { return "ClassSignUpTableViewCell"; }

private:
    void build();
};
