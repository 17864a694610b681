/*
 * Declares a cell whose subviews are made at the first bind, not in the constructor.
 */
#pragma once

#include <memory>
#include <string>

#include "Models/MyTeacher.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UITableViewCell.h"

// A teacher in the teacher picker: portrait (loaded, "touxiang" meanwhile) and name.
class MyTeacherListTableViewCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "MyTeacherListTableViewCell";
    // Fits the portrait with equal margins: 10 above, 60 of picture and 10 below.
    static constexpr CGFloat kRowHeight = 80;

    MyTeacherListTableViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier);

    void bindObject(const std::shared_ptr<MyTeacher>& teacher);

    // This and teacherNameLabel are null until bindObject() has run once.
    std::shared_ptr<UIImageView> portraitImageView;
    std::shared_ptr<UILabel> teacherNameLabel;

    std::string className() const override { return "MyTeacherListTableViewCell"; }

private:
    void build();
};
