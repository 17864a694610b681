#pragma once

#include <string>

#include "Models/Items/SubscribeChannelModel.h"

// A channel the user follows, as the user's channel list gives it; `userType` is text here.
class MySubscribeModel : public SubscribeChannelModel<std::string> {
public:
    std::string className() const override { return "MySubscribeModel"; }
};
