#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/UIKit/UIColor.h"
#include "Platform/UIKit/UIView.h"

// One entry of a pop-up menu: its title, image and what choosing it does.
struct PopMenuItem {
    std::string title;
    std::string imageName;
    std::function<void()> action;
};

// The pop-up menu component: a small box of entries pointing at a rectangle of a view, one at a
// time. Choosing an entry closes the menu and runs its action; a tap beside the box closes it.
// The tint colour is the box's, shared by every menu shown afterwards.
//
//   PopMenu::setTintColor(UIColor::colorWithRed(0.18, 0.73, 0.58, 1));
//   PopMenu::showMenuInView(bar->superview(), CGRectMake(x, y + 15, w, 20), items);
namespace PopMenu {

void showMenuInView(const std::shared_ptr<UIView>& view, CGRect fromRect, std::vector<PopMenuItem> items);
void dismissMenu();
// The menu shown now, if any.
std::shared_ptr<UIView> shownMenu();
void setTintColor(const UIColor& color);
UIColor tintColor();

}  // namespace PopMenu
