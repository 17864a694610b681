#pragma once

#include <cstdint>
#include <string>

#include "Platform/Foundation/Object.h"

// The interaction counters of one item. They travel with an opened item so that the list can
// show what the opened screen changed when it reappears.
class ViewInteractiveModel : public Object {
public:
    int64_t commentCount = 0;
    int64_t collectCount = 0;
    int64_t praisedCount = 0;
    int64_t hasStored = 0;
    int64_t hasPraised = 0;
    int64_t isRead = 0;
    int64_t limitViewCount = 0;
    int64_t viewCount = 0;

    std::string className() const override { return "ViewInteractiveModel"; }
};
