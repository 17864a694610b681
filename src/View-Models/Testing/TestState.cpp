/*
 * Places a test in a state by comparing its end date with the current time and then looking at the
 * done flag.
 */
#include "View-Models/Testing/TestState.h"

#include "Platform/Foundation/Date.h"
#include "Utils/KAVOUtil.h"

std::optional<TestState> getState(const std::optional<std::string>& endDate, std::optional<int64_t> isRead) {
    if (!endDate) return kOverdue;
    std::optional<Date> end = KAVOUtil::convertTimeFromString(*endDate);
    if (!end) return std::nullopt;
    Date now = Date::now();
    if (*end == now) return std::nullopt;
    // A missing flag counts as not done.
    bool done = isRead.value_or(0) != 0;
    bool ended = *end < now;
    if (done) return ended ? kReportAvailable : kWaitingForReport;
    return ended ? kOverdue : kMayStart;
}
