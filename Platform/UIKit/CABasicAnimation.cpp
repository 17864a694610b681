#include "Platform/UIKit/CABasicAnimation.h"

#include <chrono>

#include "Platform/Foundation/Clock.h"

double CACurrentMediaTime() {
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}
