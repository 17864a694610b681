#pragma once

#include <chrono>
#include <ctime>

// The processor time the calling thread has used: what a bound on the cost of work should read,
// as other programs on a loaded machine do not stretch it.
inline std::chrono::nanoseconds threadProcessorTime() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}
