#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/UIKit/UIButton.h"

// A modal box with a title, a message and a row of buttons (tags 5000 + index) over a dark veil
// covering the screen. A tap on a button reports its index and leaves the alert up; a touch
// outside the box hides it, and the touch goes on to what lies under it.
class AlertView : public UIView {
public:
    static constexpr int kButtonTagBase = 5000;

    AlertView(const std::string& title, const std::string& message,
              const std::vector<std::string>& buttonTitles);

    void setButtonIndexBlock(std::function<void(long index)> block) { buttonIndexBlock = std::move(block); }
    void buttonAction(const std::shared_ptr<UIControl>& button);

    std::shared_ptr<UIView> hitTest(CGPoint point) override;

    std::shared_ptr<UIView> alertView;
    std::function<void(long index)> buttonIndexBlock;

    std::string className() const override { return "AlertView"; }
};
