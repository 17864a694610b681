/*
 * Lays out a fixed 280 × 160 pop-up with a centred message above one row of equally wide buttons,
 * and defines the functions that make each named pop-up. Those functions differ only in class
 * name, message, button titles and blocks; the constructor does all the building. A button runs
 * its block and nothing more, so closing the pop-up is left to the block.
 */
#include "Views/TestMessagePopView.h"

namespace {

constexpr CGFloat kMessagePopWidth = 280;
constexpr CGFloat kMessagePopHeight = 160;

}  // namespace

TestMessagePopView::TestMessagePopView(std::string popClass, const std::string& message,
                                       std::vector<Button> buttonRow)
    : UIView(CGRectMake(0, 0, kMessagePopWidth, kMessagePopHeight)), popClass_(std::move(popClass)) {
    setBackgroundColor(UIColor::whiteColor());
    layer().cornerRadius = 6;
    messageLabel = std::make_shared<UILabel>(CGRectMake(16, 24, kMessagePopWidth - 32, 70));
    messageLabel->setNumberOfLines(0);
    messageLabel->setTextAlignment(NSTextAlignment::Center);
    messageLabel->setText(message);
    addSubview(messageLabel);
    // The buttons share the full width: two get 140 points each, at x 0 and 140. The empty case
    // avoids dividing by zero, and the loop then adds nothing.
    CGFloat width =
        buttonRow.empty() ? kMessagePopWidth : kMessagePopWidth / static_cast<CGFloat>(buttonRow.size());
    for (size_t i = 0; i < buttonRow.size(); ++i) {
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        // The row fills the bottom 44 points, from y 116, clear of the message, which ends at 94.
        button->setFrame(CGRectMake(width * static_cast<CGFloat>(i), kMessagePopHeight - 44, width, 44));
        button->setTitle(buttonRow[i].first, UIControlStateNormal);
        // The block is copied into the handler because buttonRow is gone once the constructor
        // returns.
        button->addTarget(
            nullptr,
            [block = buttonRow[i].second](const std::shared_ptr<UIControl>&) {
                if (block) block();
            },
            UIControlEventTouchUpInside);
        addSubview(button);
        // Kept in the order of buttonRow, so an index here finds the same button there.
        buttons.push_back(button);
    }
}

std::shared_ptr<TestMessagePopView> makeOverduePopView(std::function<void()> continueBlock) {
    return std::make_shared<TestMessagePopView>(
        "OverduePopView", "测试已截止", std::vector<TestMessagePopView::Button>{{"确定", continueBlock}});
}

std::shared_ptr<TestMessagePopView> makeWaitReportPopView(std::function<void()> continueBlock) {
    return std::make_shared<TestMessagePopView>(
        "WaitReportPopView", "报告尚未发布",
        std::vector<TestMessagePopView::Button>{{"确定", continueBlock}});
}

std::shared_ptr<TestMessagePopView> makeHandInPopView(bool questionsLeft, const std::string& confirmation,
                                                      std::function<void()> cancel,
                                                      std::function<void()> confirm) {
    // questionsLeft changes only the class name. The caller words the message to suit, and the
    // cancelling button comes first in both cases.
    return std::make_shared<TestMessagePopView>(
        questionsLeft ? "KeepPopView" : "ContinuePopView", confirmation,
        std::vector<TestMessagePopView::Button>{{"继续答题", cancel}, {"确定交卷", confirm}});
}

std::shared_ptr<TestMessagePopView> makePausePopView(std::function<void()> continueBlock) {
    return std::make_shared<TestMessagePopView>(
        "PausePopView", "测试已暂停", std::vector<TestMessagePopView::Button>{{"继续", continueBlock}});
}
