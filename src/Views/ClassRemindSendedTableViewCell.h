#pragma once

#include <memory>
#include <string>

#include "Models/MyClassInfoModel.h"
#include "Platform/UIKit/NSIndexPath.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UITableViewCell.h"

// What the recommended classes' screen hears from its rows.
class ClassRemindSendedCellOwner {
public:
    virtual ~ClassRemindSendedCellOwner() = default;
    virtual void setSelectedAtIndexPath(bool selected, const NSIndexPath& indexPath) = 0;
};

// A recommended class with its tick button; a tap on the button tells the owner screen found up
// the responder chain, if any.
class ClassRemindSendedTableViewCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "ClassRemindSendedTableViewCell";

    ClassRemindSendedTableViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier);

    void bindObject(const std::shared_ptr<MyClassInfoModel>& model, const NSIndexPath& indexPath);
    std::shared_ptr<ClassRemindSendedCellOwner> getNextResponder() const;
    void selectAction();

    std::shared_ptr<MyClassInfoModel> myClassInfoModel;
    NSIndexPath indexPath;
    std::shared_ptr<UIButton> selectButton;
    std::shared_ptr<UILabel> classNameLabel;
    std::shared_ptr<UILabel> classNoLabel;
    std::shared_ptr<UILabel> addressLabel;
    std::shared_ptr<UILabel> classDateLabel;
    std::shared_ptr<UILabel> classTimeLabel;
    std::shared_ptr<UILabel> hotLabel;
    std::shared_ptr<UILabel> teacherNamesLabel;

    std::string className() const override { return "ClassRemindSendedTableViewCell"; }

private:
    void build();
};
