#pragma once

#include "Controllers/BaseClass/KAVOViewController.h"
#include "Platform/UIKit/UIButton.h"
#include "View-Models/Calendar/CalendarViewModel.h"

// The schedule tab. Its two bar buttons are not put into a navigation item here: the home
// screen shows them while this tab is selected.
class CalendarViewController : public KAVOViewController {
public:
    explicit CalendarViewController(std::shared_ptr<CalendarViewModel> viewModel);

    std::shared_ptr<UIButton> leftButton;
    std::shared_ptr<UIButton> rightButton;
    UIBarButtonItemPtr leftBarButtonItem;
    UIBarButtonItemPtr rightBarButtonItem;

    std::string className() const override { return "CalendarViewController"; }
};
