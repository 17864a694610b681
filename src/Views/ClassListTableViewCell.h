#pragma once

#include <memory>
#include <string>

#include "Models/MyClassInfoModel.h"
#include "Platform/UIKit/NSIndexPath.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UITableViewCell.h"

// A class card with a radio mark, in the list of one subject's classes of a timetable slot.
class ClassListTableViewCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "ClassListTableViewCell";

    using UITableViewCell::UITableViewCell;

    // `hasSelected`: the slot holds one of the student's classes, so no radio mark shows.
    void bindObject(const std::shared_ptr<MyClassInfoModel>& model, const NSIndexPath& indexPath,
                    bool hasSelected);

    std::shared_ptr<UILabel> classNameLabel;
    std::shared_ptr<UILabel> classNoButton;
    std::shared_ptr<UILabel> hotLabel;
    std::shared_ptr<UILabel> addressLabel;
    std::shared_ptr<UILabel> classDateLabel;
    std::shared_ptr<UILabel> classTimeLabel;
    std::shared_ptr<UIImageView> selectImage;
    std::shared_ptr<UILabel> teacherNamesLabel;
    NSIndexPath indexPath;
    std::shared_ptr<MyClassInfoModel> myClassInfoModel;

    std::string className() const override { return "ClassListTableViewCell"; }

private:
    void build();
};
