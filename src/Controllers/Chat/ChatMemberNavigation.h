#pragma once

#include <memory>

#include "Models/Chat/CarryingStatusUserInfo.h"
#include "Platform/UIKit/UINavigationController.h"

// Where a tapped group member leads: a teacher's detail, or a one-to-one chat with anyone else.
void openGroupMember(const std::shared_ptr<UINavigationController>& navigation,
                     const CarryingStatusUserInfo& member);
