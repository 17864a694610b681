#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "Platform/UIKit/Geometry.h"

class UIScrollView;
class UIView;

// Where a person left the screen: how far each scroll view of the shown windows is scrolled, and
// which view holds the keyboard. A command that turns out to be refused puts them back, so that
// looking for what it named (scrolling to a row, taking the keyboard into a field) leaves the
// screen as it was.
//
//   auto before = ScreenPositions::take();
//   if (!done) before.restore();
class ScreenPositions {
public:
    static ScreenPositions take();
    // Scrolls back each scroll view still shown that has moved, and gives the keyboard back to the
    // view that held it (or puts it away when none did).
    void restore() const;

private:
    std::vector<std::pair<std::weak_ptr<UIScrollView>, CGPoint>> offsets_;
    std::weak_ptr<UIView> editing_;
    // Compared only, never followed: the responder may have gone since.
    const void* firstResponder_ = nullptr;
};
