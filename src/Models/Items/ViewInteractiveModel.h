#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Foundation/Object.h"
#include "Platform/Foundation/SaturatingMath.h"

// The interaction counters of one item. They travel with an opened item so that the list can
// show what the opened screen changed when it reappears. A counter is absent until set; absent is
// not 0.
class ViewInteractiveModel : public Object {
public:
    ViewInteractiveModel() = default;
    // Counters filled from an item model by its class; all absent for another object or none.
    static std::shared_ptr<ViewInteractiveModel> initWithObject(const ObjectPtr& object);

    std::optional<int64_t> commentCount;
    std::optional<int64_t> collectCount;
    std::optional<int64_t> praisedCount;
    std::optional<int64_t> hasStored;
    std::optional<int64_t> hasPraised;
    std::optional<int64_t> isRead;
    std::optional<int64_t> limitViewCount;
    std::optional<int64_t> viewCount;

    std::string className() const override { return "ViewInteractiveModel"; }
};

// A counter after one praise or favourite turned on (+1) or off (-1). A server that reports an
// item as praised with a count of 0 must not make the count negative.
inline int64_t countAfterStep(int64_t count, int64_t step) {
    return std::max<int64_t>(0, saturatingAdd(count, step));
}
