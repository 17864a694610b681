#include "View-Models/Calendar/CalendarManage.h"

#include <memory>

#include "Platform/Foundation/NotificationCenter.h"

CalendarManage::CalendarManage() : currentDate_(Date::now()) {}

CalendarManage& CalendarManage::sharedManager() {
    static CalendarManage manager;
    return manager;
}

void CalendarManage::setCurrentDate(Date date) {
    currentDate_ = date;
    NotificationCenter::defaultCenter().postNotificationName(kDateChanged,
                                                             std::make_shared<CalendarManageDate>(date));
}
