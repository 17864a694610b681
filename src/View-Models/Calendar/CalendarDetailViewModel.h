#pragma once

#include "View-Models/BaseClass/KAVOViewModel.h"
#include "View-Models/Calendar/CalendarEvent.h"

// One lesson of the schedule. Made with {"title": the class name, "event": the CalendarEvent}.
class CalendarDetailViewModel : public KAVOViewModel {
public:
    CalendarDetailViewModel(Creation creation, KAVOViewModelServicesPtr services, Value params);

    CalendarEventPtr event;

    std::string className() const override { return "CalendarDetailViewModel"; }
};
