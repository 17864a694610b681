#include "Categories/PlayTime.h"

#include <cmath>
#include <cstdio>

std::string formatPlayTime(double seconds) {
    // Bounded so that no length a player reports overflows the count.
    long long whole =
        std::isfinite(seconds) && seconds > 0 ? static_cast<long long>(std::fmin(seconds, 1e12)) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld", whole / 60, whole % 60);
    return text;
}
