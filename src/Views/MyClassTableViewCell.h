#pragma once

#include <memory>
#include <string>

#include "Models/Classes/MyClassModel.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UITableViewCell.h"

// The card of one class: a round subject icon with the subject's character, the name, the code,
// the first and last day, the class time and the address. The student's class lists fill it from
// a MyClassModel, a teacher's page from a MyClassForTeacher; only the student's cards put
// "上课地点：" before the address. Screens measure its height with rowHeight().
class MyClassTableViewCell : public UITableViewCell {
public:
    static constexpr const char* kIdentifier = "MyClassTableViewCell";

    MyClassTableViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier);

    void setMyClassModel(const MyClassModel& model);
    void setMyClassForTeacher(const MyClassForTeacher& model);
    void layoutSubviews() override;

    // The name at 17 points within `nameWidth` plus the address and the time at 12 points within
    // `textWidth`, each measured over as many lines as it takes, plus `extra`.
    static CGFloat rowHeight(const std::string& name, const std::string& address, const std::string& time,
                             CGFloat nameWidth, CGFloat textWidth, CGFloat extra);

    std::shared_ptr<UILabel> subjectLabel;
    std::shared_ptr<UIImageView> headerImgView;
    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UILabel> classTimeLabel;
    std::shared_ptr<UILabel> classCodeLabel;
    std::shared_ptr<UILabel> classCycleLabel;
    std::shared_ptr<UILabel> addressLabel;
    std::shared_ptr<UIView> myClassView;
    std::shared_ptr<UIView> contentViewclass;
    std::shared_ptr<UILabel> classlabelcell;

    std::string className() const override { return "MyClassTableViewCell"; }

private:
    struct Card {
        std::string name;
        std::string code;
        std::string time;
        std::string begin;
        std::string end;
        std::string address;
    };
    void show(const Card& card);
};
