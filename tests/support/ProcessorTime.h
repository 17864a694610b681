#pragma once

#include <time.h>

#include <chrono>

// The calling thread's own processor time: other work on a loaded machine does not count, so a
// bound on it holds where a bound on the clock would not.
inline std::chrono::nanoseconds threadProcessorTime() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}
