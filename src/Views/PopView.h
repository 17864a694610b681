#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/UIKit/MenuPanel.h"
#include "Platform/UIKit/UIGestureRecognizers.h"
#include "Platform/UIKit/UIScrollView.h"
#include "Views/PopControl.h"

// A drop-down menu: icon-and-title items in a grid that spring open below the navigation bar on
// a translucent white sheet. A tap on the sheet outside the items closes it; an item's tap runs
// its block and leaves the sheet open (the block usually closes it).
//
//   auto menu = PopView::initPopViewWithColumn(2);
//   menu->addIcon(UIImage::imageNamed("subcribe_logo"), "订阅", [=] { ...; menu->disAppear(); });
//   menu->setCompleteBlock([=] { ... });
//   menu->showInView(tabBarController->view());
class PopView : public UIScrollView, public MenuPanel {
public:
    // Two columns.
    PopView();
    static std::shared_ptr<PopView> initPopViewWithColumn(int64_t column);

    // Adds an item in the next grid cell and springs it open.
    void addIcon(UIImagePtr icon, std::string title, std::function<void()> selectBlock);
    // Sizes the scrollable content and adds the sheet to `view`; nothing without a view.
    void showInView(const std::shared_ptr<UIView>& view);
    // Runs completeBlock, then takes the sheet off its superview.
    void disAppear();
    CGRect frameForButtonAtIndex(size_t index) const;
    void showPopWithPopView(const std::shared_ptr<PopControl>& item, CGRect startPosition);

    void setCompleteBlock(std::function<void()> block) { completeBlock = std::move(block); }
    // A value of 1 centres every item, for a sheet that holds a single one.
    void setPopAmount(std::optional<int64_t> amount) { popAmount = amount; }

    std::vector<std::shared_ptr<PopControl>> items;
    // 0 or less means 2.
    int64_t column = 0;
    std::function<void()> completeBlock;
    std::optional<int64_t> popAmount;

    std::string className() const override { return "PopView"; }

private:
    class TapDelegate;

    void click(const std::shared_ptr<UIControl>& sender);

    std::shared_ptr<TapDelegate> tapDelegate_;
};
