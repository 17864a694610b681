#include "Platform/Foundation/Clock.h"

#include <atomic>

namespace {
std::atomic<bool> manual{false};
std::atomic<Clock::TimePoint::rep> manualNow{0};
}  // namespace

Clock::TimePoint Clock::now() {
    if (manual.load()) return TimePoint(TimePoint::duration(manualNow.load()));
    return std::chrono::system_clock::now();
}

double Clock::secondsNow() {
    return std::chrono::duration<double>(now().time_since_epoch()).count();
}

void Clock::useManual(TimePoint start) {
    manualNow = start.time_since_epoch().count();
    manual = true;
}

void Clock::useSystem() {
    manual = false;
}

bool Clock::isManual() {
    return manual.load();
}

void Clock::setManualNow(TimePoint t) {
    manualNow = t.time_since_epoch().count();
}
