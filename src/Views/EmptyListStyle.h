#pragma once

#include "Platform/UIKit/UIColor.h"

// What the chat and enrolment lists show alike while they are empty.
namespace EmptyListStyle {

inline UIColor background() {
    return UIColor::colorWithRed(0.94, 0.94, 0.96, 1);
}

}  // namespace EmptyListStyle
