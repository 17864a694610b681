#pragma once

#include "Controllers/BaseClass/KAVOViewController.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UILabel.h"
#include "View-Models/Calendar/CalendarDetailViewModel.h"

// One lesson: class name, place, lesson numbers, day, start and end. The map button asks the
// class server where the class meets and shows the place in Maps; every tap asks anew.
class CalendarDetailViewController : public KAVOViewController {
public:
    explicit CalendarDetailViewController(std::shared_ptr<CalendarDetailViewModel> viewModel);

    std::shared_ptr<CalendarDetailViewModel> detailViewModel() const {
        return std::static_pointer_cast<CalendarDetailViewModel>(viewModel());
    }

    std::shared_ptr<UILabel> classNameLabel;
    std::shared_ptr<UILabel> addressLabel;
    std::shared_ptr<UILabel> lessonNumberLabel;
    std::shared_ptr<UILabel> timeLabel;
    std::shared_ptr<UILabel> timeBeginLabel;
    std::shared_ptr<UILabel> timeEndLabel;
    std::shared_ptr<UIButton> mapButton;

    void viewDidLoad() override;
    void pointButtonClick();
    void popMap(const std::string& classCode);

    std::string className() const override { return "CalendarDetailViewController"; }

private:
    void showPlace(int resultCode, const Value& message, const Value& payload);
};
