#pragma once

#include <optional>
#include <string>
#include <utility>

#include "Platform/UIKit/UIColor.h"
#include "Platform/UIKit/UIFont.h"

// What a list shows in place of rows while it has none: by default the plain "No Data" on the
// list's own background; a list sets what its screen shows instead.
struct EmptyListStyle {
    std::string title = "No Data";
    // No picture when empty.
    std::string imageName;
    // The label's own font when none.
    std::optional<UIFont> titleFont;
    UIColor background = UIColor::clearColor();
    // Points the picture and title sit below the middle of the list (above when negative).
    CGFloat verticalOffset = 0;

    // What the chat and enrolment lists show alike while they are empty.
    static UIColor grey() { return UIColor::colorWithRed(0.94, 0.94, 0.96, 1); }
    // Their empty state: on that grey, 88 points above the middle of the list.
    static EmptyListStyle onGrey(std::string title, std::string imageName = "",
                                 std::optional<UIFont> titleFont = std::nullopt) {
        EmptyListStyle style;
        style.title = std::move(title);
        style.imageName = std::move(imageName);
        style.titleFont = titleFont;
        style.background = grey();
        style.verticalOffset = -88;
        return style;
    }
};
