#pragma once

#include <cstdint>
#include <string>

#include "Models/Items/SubscribeChannelModel.h"

// One channel of the channel search's results; `userType` is a number here. `hasSubscribed`
// (1 followed) is flipped by the search row after a follow or unfollow; `code` is what following
// sends.
class SearchSubscribeModel : public SubscribeChannelModel<int64_t> {
public:
    std::string className() const override { return "SearchSubscribeModel"; }
};
