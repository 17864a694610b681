/*
 * Builds the two pages that end a binding attempt, one for success and one for failure, from the
 * same message label and button. viewDidLoad makes the controls and bindViewModel fills them, so
 * the order matters: bindViewModel uses the label and button without checking them. Each button
 * runs the confirmCommand of its page's view model.
 */
#include "Controllers/Bind/BindStudentCodeResultViewControllers.h"

namespace {

// The message and the one button of a result page.
void layOutResult(UIView& view, std::shared_ptr<UILabel>& label, UIButtonPtr& button,
                  const std::string& caption) {
    view.setBackgroundColor(UIColor::whiteColor());
    // Label and button are 280 wide from x 20, which leaves equal margins of 20 on a view 320
    // points wide.
    label = std::make_shared<UILabel>(CGRectMake(20, 150, 280, 40));
    label->setTextAlignment(NSTextAlignment::Center);
    // Zero means no limit on lines, so a long message can wrap within the label's height.
    label->setNumberOfLines(0);
    button = std::make_shared<UIButton>(CGRectMake(20, 230, 280, 44), UIButtonType::Custom);
    button->setTitle(caption, UIControlStateNormal);
    view.addSubview(label);
    view.addSubview(button);
}

// The button holds the command weakly and so does not keep it alive; a tap after the command is
// gone does nothing.
void executeOnTap(const UIButtonPtr& button, const std::shared_ptr<Command>& command) {
    std::weak_ptr<Command> weak = command;
    button->addTarget(
        nullptr,
        [weak](const auto&) {
            if (auto command = weak.lock()) command->execute();
        },
        UIControlEventTouchUpInside);
}

}  // namespace

BindStudentCodeSuccessViewController::BindStudentCodeSuccessViewController(
    std::shared_ptr<BindStudentCodeSuccessViewModel> viewModel)
    : KAVOViewController(std::move(viewModel)) {}

void BindStudentCodeSuccessViewController::viewDidLoad() {
    KAVOViewController::viewDidLoad();
    layOutResult(*view(), studentCodeLabel, confirmButton, "进入首页");
}

void BindStudentCodeSuccessViewController::bindViewModel() {
    KAVOViewController::bindViewModel();
    // Read once, unlike the failure page's message, which is followed through a signal.
    studentCodeLabel->setText(viewModel()->successMessage);
    executeOnTap(confirmButton, viewModel()->confirmCommand);
}

BindStudentCodeFailedViewController::BindStudentCodeFailedViewController(
    std::shared_ptr<BindStudentCodeFailedViewModel> viewModel)
    : KAVOViewController(std::move(viewModel)) {}

void BindStudentCodeFailedViewController::viewDidLoad() {
    KAVOViewController::viewDidLoad();
    layOutResult(*view(), errorMessageLabel, confirmButton, "重新绑定");
}

void BindStudentCodeFailedViewController::bindViewModel() {
    KAVOViewController::bindViewModel();
    // The subscription must not keep the label alive, so a message that comes after the label is
    // gone is dropped.
    std::weak_ptr<UILabel> label = errorMessageLabel;
    disposeBag.add(viewModel()->failedMessage.signal().subscribeNext([label](const std::string& message) {
        if (auto shown = label.lock()) shown->setText(message);
    }));
    executeOnTap(confirmButton, viewModel()->confirmCommand);
}
