#pragma once

#include <chrono>

// The process's wall clock. Tests switch it to a manual clock and move time themselves, so
// count-downs, toasts and relative-time texts run without waiting.
class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using Duration = std::chrono::milliseconds;

    static TimePoint now();
    // now() as seconds since the epoch, with the fraction: the time base of players and animations.
    static double secondsNow();

    // Manual mode: now() stays at `start` until advanced (RunLoop::advance moves it).
    static void useManual(TimePoint start);
    static void useSystem();
    static bool isManual();
    static void setManualNow(TimePoint t);
};
