#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The one state rule of every list that shows tests, from the end date ("yyyy-MM-dd HH:mm:ss",
// device time zone) and the done flag. Openers treat no state as kMayStart.
enum TestState : int {
    kMayStart = 0,
    kOverdue = 1,
    kWaitingForReport = 2,
    kReportAvailable = 3,
};

// None when the end date can't be read or is exactly now; no end date counts as overdue.
std::optional<TestState> getState(const std::optional<std::string>& endDate, std::optional<int64_t> isRead);
