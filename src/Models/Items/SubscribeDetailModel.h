#pragma once

#include <string>

#include "Platform/Foundation/Object.h"

// One file of a subscription account's page.
class SubscribeDetailModel : public Object {
public:
    std::string className() const override { return "SubscribeDetailModel"; }
};
