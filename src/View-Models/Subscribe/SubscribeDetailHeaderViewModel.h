#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Foundation/Object.h"

// What the header of a subscription account's page shows: the icon chosen by `subject` (the
// account's key word), the name, "粉丝 %@" with the follower count, and the description. Filled by
// the page's opener.
class SubscribeDetailHeaderViewModel : public Object {
public:
    std::string subject;
    std::string name;
    std::optional<int64_t> fansNum;
    std::string desc;

    std::string className() const override { return "SubscribeDetailHeaderViewModel"; }
};
