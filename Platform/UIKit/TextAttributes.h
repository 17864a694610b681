#pragma once

#include <optional>

#include "Platform/UIKit/UIColor.h"
#include "Platform/UIKit/UIFont.h"

// The attributes of a title that bars take per state: its colour and font, either unset.
struct TextAttributes {
    std::optional<UIColor> foregroundColor;
    std::optional<UIFont> font;
    bool operator==(const TextAttributes&) const = default;
};
