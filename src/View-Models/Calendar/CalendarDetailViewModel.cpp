/*
 * Unpacks the title and the lesson from the parameters on construction, with a blank lesson in
 * place of a missing one so that event starts out non-null.
 */
#include "View-Models/Calendar/CalendarDetailViewModel.h"

CalendarDetailViewModel::CalendarDetailViewModel(Creation creation, KAVOViewModelServicesPtr services,
                                                 Value params)
    : KAVOViewModel(creation, std::move(services), std::move(params)) {
    title.set(this->params()["title"].string());
    event = this->params()["event"].objectAs<CalendarEvent>();
    if (!event) event = std::make_shared<CalendarEvent>();
}
