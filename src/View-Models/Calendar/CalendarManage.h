#pragma once

#include <vector>

#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/Object.h"

// The schedule's shared state for the signed-in account's session (AccountSession): the date the
// day pages and the week strip show, and the days that have lessons. Main thread.
class CalendarManage {
public:
    // Posted by every setCurrentDate, even with an equal date; the object is a CalendarManageDate.
    static constexpr const char* kDateChanged = "Calendar.DateManager.DateChanged";

    // The current session's, made with the session and the moment of making as its current date.
    static CalendarManage& sharedManager();

    Date currentDate() const { return currentDate_; }
    void setCurrentDate(Date date);
    const std::vector<Date>& datesToMarkArray() const { return datesToMarkArray_; }
    void setDatesToMarkArray(std::vector<Date> dates) { datesToMarkArray_ = std::move(dates); }

private:
    friend class AccountSession;
    CalendarManage();

    Date currentDate_;
    std::vector<Date> datesToMarkArray_;
};

// The new current date as the object of the date-changed notification.
class CalendarManageDate : public Object {
public:
    explicit CalendarManageDate(Date date) : date(date) {}

    const Date date;

    std::string className() const override { return "NSDate"; }
};
