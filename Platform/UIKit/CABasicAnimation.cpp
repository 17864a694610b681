/*
 * Media time is read straight from the process's monotonic clock.
 */
#include "Platform/UIKit/CABasicAnimation.h"

#include "Platform/Foundation/Clock.h"

double CACurrentMediaTime() {
    return Clock::monotonicSeconds();
}
