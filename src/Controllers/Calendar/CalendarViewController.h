#pragma once

#include "Controllers/BaseClass/KAVOViewController.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UIKit/UIButton.h"
#include "View-Models/Calendar/CalendarViewModel.h"
#include "Views/Calendar/CustomDatePickerView.h"
#include "Views/Calendar/DayCalendarView.h"

// The schedule tab: the month view and the day view stacked, one in front. The today button
// ("jin") makes today current; the switch ("liebiao" in the day view, "yue" in the month view)
// swaps them. A day chosen in the month view opens it in the day view; a tapped lesson block
// opens its detail. The two bar buttons are not put into a navigation item here: the home screen
// shows them while this tab is selected.
class CalendarViewController : public KAVOViewController,
                               public DatePickerViewDelegate,
                               public DatePickerViewDataSource {
public:
    explicit CalendarViewController(std::shared_ptr<CalendarViewModel> viewModel);

    std::shared_ptr<CalendarViewModel> calendarViewModel() const {
        return std::static_pointer_cast<CalendarViewModel>(viewModel());
    }

    std::shared_ptr<UIButton> leftButton;
    std::shared_ptr<UIButton> rightButton;
    UIBarButtonItemPtr leftBarButtonItem;
    UIBarButtonItemPtr rightBarButtonItem;
    std::shared_ptr<CustomDatePickerView> monthView;
    std::shared_ptr<DayCalendarView> dayView;
    // Month view at 0, day view at 1.
    std::vector<std::shared_ptr<UIView>> arrayCalendars;
    // True while the month view is in front.
    bool currentStatus = false;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void calendarLeft();
    void calendarRight();
    void viewModelDatesToMarkChanged();
    void cleanButtonClicked(const CalendarEventPtr& event);

    bool datePickerViewShouldHighlightDate(DatePickerView& view, Date date) override;
    bool datePickerViewShouldSelectDate(DatePickerView& view, Date date) override;
    void datePickerViewDidSelectDate(DatePickerView& view, Date date) override;
    bool datePickerViewShouldMarkDate(DatePickerView& view, Date date) override;
    UIColor datePickerViewMarkImageColorForDate(DatePickerView& view, Date date) override;

    std::string className() const override { return "CalendarViewController"; }

private:
    void _initMonthView();
    void _initDayView();
    // Shows the view at `index` of arrayCalendars in front; the other is hidden behind it.
    void bringToFront(size_t index);
    bool hasLessonsOn(Date date) const;

    NotificationObserver datesObserver_;
    NotificationObserver lessonObserver_;
};
