/*
 * Keeps the schedule's current date per account session; sharedManager() looks the session up on
 * each call.
 */
#include "View-Models/Calendar/CalendarManage.h"

#include <memory>

#include "Platform/Foundation/NotificationCenter.h"
#include "Utils/AccountSession.h"

CalendarManage::CalendarManage() : currentDate_(Date::now()) {}

CalendarManage& CalendarManage::sharedManager() {
    return AccountSession::current()->calendar;
}

void CalendarManage::setCurrentDate(Date date) {
    // Stored before posting, so an observer that reads currentDate() gets the new date.
    currentDate_ = date;
    NotificationCenter::defaultCenter().postNotificationName(kDateChanged,
                                                             std::make_shared<CalendarManageDate>(date));
}
