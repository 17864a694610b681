#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "Platform/DatePicker/DatePickerDayCell.h"
#include "Platform/DatePicker/DatePickerParts.h"

class DatePickerView;

// What the month date picker asks and tells. Every operation is optional.
class DatePickerViewDelegate {
public:
    virtual ~DatePickerViewDelegate() = default;
    // A date that may not be highlighted takes no touch at all.
    virtual bool datePickerViewShouldHighlightDate(DatePickerView& view, Date date) {
        (void)view, (void)date;
        return true;
    }
    virtual bool datePickerViewShouldSelectDate(DatePickerView& view, Date date) {
        (void)view, (void)date;
        return true;
    }
    virtual void datePickerViewDidSelectDate(DatePickerView& view, Date date) { (void)view, (void)date; }
};

// Which days carry a mark, and in what colour. Asked again on every reload.
class DatePickerViewDataSource {
public:
    virtual ~DatePickerViewDataSource() = default;
    virtual bool datePickerViewShouldMarkDate(DatePickerView& view, Date date) {
        (void)view, (void)date;
        return false;
    }
    virtual UIColor datePickerViewMarkImageColorForDate(DatePickerView& view, Date date) {
        (void)view, (void)date;
        return UIColor::grayColor();
    }
};

// The parts a picker is built from; an empty factory takes the component's own part.
struct DatePickerParts {
    std::function<std::shared_ptr<DatePickerDaysOfWeekView>(CGRect, const Calendar&)> daysOfWeekView;
    std::function<std::shared_ptr<DatePickerCollectionViewLayout>()> layout;
    std::function<std::shared_ptr<DatePickerCollectionView>(CGRect,
                                                            std::shared_ptr<DatePickerCollectionViewLayout>)>
        collectionView;
    std::function<std::shared_ptr<DatePickerMonthHeader>(CGRect)> monthHeader;
    std::function<std::shared_ptr<DatePickerDayCell>(CGRect)> dayCell;

    template <class DaysOfWeek, class Layout, class Collection, class Header, class Cell>
    static DatePickerParts of() {
        return {[](CGRect frame, const Calendar& calendar) {
                    return std::make_shared<DaysOfWeek>(frame, calendar);
                },
                [] { return std::make_shared<Layout>(); },
                [](CGRect frame, std::shared_ptr<DatePickerCollectionViewLayout> layout) {
                    return std::make_shared<Collection>(frame, std::move(layout));
                },
                [](CGRect frame) { return std::make_shared<Header>(frame); },
                [](CGRect frame) { return std::make_shared<Cell>(frame); }};
    }
};

// A month date picker: a weekday strip over a vertical list of months, each a block of whole
// weeks in which a person taps a day to select it. The list starts a year before the present
// month and reaches a year after it, and grows to take in any date it is asked to show or select.
// Weeks begin on the calendar's first weekday.
//
//   auto picker = std::make_shared<DatePickerView>(frame, Calendar::currentCalendar());
//   picker->setDelegate(screen);
//   picker->scrollToDate(Date::now(), true);
class DatePickerView : public UIView {
public:
    static constexpr CGFloat kDaysOfWeekHeight = 22;

    DatePickerView(CGRect frame, Calendar calendar, DatePickerParts parts = {});
    ~DatePickerView() override;

    const Calendar& calendar() const { return calendar_; }
    void setDelegate(std::weak_ptr<DatePickerViewDelegate> delegate) { delegate_ = std::move(delegate); }
    void setDataSource(std::weak_ptr<DatePickerViewDataSource> dataSource);

    const std::shared_ptr<DatePickerDaysOfWeekView>& daysOfWeekView() const { return daysOfWeekView_; }
    const std::shared_ptr<DatePickerCollectionView>& collectionView() const { return collectionView_; }
    std::optional<Date> selectedDate() const { return selectedDate_; }

    // The marks are asked for again.
    void reloadData();
    // The month of `date` at the top, as far as the list allows.
    void scrollToDate(Date date, bool animated);
    // Selects the day of `date` without telling the delegate.
    void selectDate(Date date);
    // The day a visible cell shows; nothing for a header or a cell not shown.
    std::optional<Date> dateOfCell(const UICollectionViewCell& cell);

    std::string className() const override { return "DatePickerView"; }

private:
    class Months;
    friend class Months;

    Date firstOfMonth(int section) const;
    int leadingDays(Date firstOfMonth) const;
    Date dateAt(const NSIndexPath& indexPath) const;
    // The month of `wanted` counted from the first month shown; outside 0..monthCount_-1 when not shown.
    int sectionOf(const DateComponents& wanted) const;
    std::optional<NSIndexPath> indexPathOf(Date date) const;
    // Widens the list to take in `date`'s month.
    void include(Date date);

    Calendar calendar_;
    DatePickerParts parts_;
    std::weak_ptr<DatePickerViewDelegate> delegate_;
    std::weak_ptr<DatePickerViewDataSource> dataSource_;
    std::shared_ptr<DatePickerDaysOfWeekView> daysOfWeekView_;
    std::shared_ptr<DatePickerCollectionView> collectionView_;
    std::shared_ptr<Months> months_;
    // The 1st of the first month listed, and how many months follow from it.
    Date firstMonth_;
    int monthCount_ = 0;
    std::optional<Date> selectedDate_;
};
