#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UIView.h"

// A pop-up of the test screens: one message and a row of buttons, each running its block. Made
// through the named pop-ups below; `className()` says which one it is.
class TestMessagePopView : public UIView {
public:
    using Button = std::pair<std::string, std::function<void()>>;

    TestMessagePopView(std::string popClass, const std::string& message, std::vector<Button> buttons);

    std::shared_ptr<UILabel> messageLabel;
    std::vector<std::shared_ptr<UIButton>> buttons;

    std::string className() const override { return popClass_; }

private:
    std::string popClass_;
};

// A test past its end.
std::shared_ptr<TestMessagePopView> makeOverduePopView(std::function<void()> continueBlock);
// A handed-in test whose report is not out yet.
std::shared_ptr<TestMessagePopView> makeWaitReportPopView(std::function<void()> continueBlock);
// Confirming a hand-in: with questions left, or with the minutes spent.
std::shared_ptr<TestMessagePopView> makeHandInPopView(bool questionsLeft, const std::string& confirmation,
                                                      std::function<void()> cancel,
                                                      std::function<void()> confirm);
// The paused test.
std::shared_ptr<TestMessagePopView> makePausePopView(std::function<void()> continueBlock);
