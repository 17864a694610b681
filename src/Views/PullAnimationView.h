#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Models/Classes/ClassPlace.h"
#include "Models/Classes/MyClassPullContentModel.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"
#include "Views/ListView.h"
#include "Views/PercentageView.h"

// The card of a class's pull-down summary: subject badge, code, lessons and size, name, time,
// dates and address with a map button, the three rings, and the first teachers and classmates.
// Setting the content asks the IM/class server for the class's information; the card is filled
// when it arrives, and keeps what it showed when it does not.
class PullAnimationView : public UIView {
public:
    explicit PullAnimationView(CGFloat width);

    void setContentModel(std::shared_ptr<MyClassPullContentModel> model);
    // Shows the class's place in Maps.
    void mapAction();

    std::shared_ptr<UILabel> subjectLabel;
    std::shared_ptr<UIImageView> subImgView;
    std::shared_ptr<UILabel> classCodeLabel;
    std::shared_ptr<UILabel> lessonAndStudentsLabel;
    std::shared_ptr<UILabel> classNameLabel;
    std::shared_ptr<UILabel> lessonTimeLabel;
    std::shared_ptr<UILabel> lessonDateLabel;
    std::shared_ptr<UILabel> lessonAddressLabel;
    UIButtonPtr openMapButton;
    std::shared_ptr<PercentageView> percentageView;
    std::shared_ptr<UIView> firstView;
    std::shared_ptr<UIView> secondView;
    std::shared_ptr<UIView> mainView;
    std::shared_ptr<ListView> teacherList;
    std::shared_ptr<ListView> studentList;
    // The one row of classmates that takes both rows' place for a class without teachers.
    std::shared_ptr<ListView> listClassStu;
    // The class's place; the map button shows only when there is one.
    std::optional<CLLocationCoordinate2D> place;
    std::shared_ptr<MyClassPullContentModel> contentModel;

    std::string className() const override { return "PullAnimationView"; }

private:
    void fill(const std::shared_ptr<MyClassPullContentModel>& model, const Value& info);
};
