#include "Controllers/Calendar/CalendarViewController.h"

namespace {

std::shared_ptr<UIButton> barButton(const char* imageName) {
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(CGRectMake(0, 0, 30, 44));
    button->setImage(UIImage::imageNamed(imageName), UIControlStateNormal);
    return button;
}

}  // namespace

CalendarViewController::CalendarViewController(std::shared_ptr<CalendarViewModel> viewModel)
    : KAVOViewController(std::move(viewModel)),
      leftButton(barButton("jin")),
      rightButton(barButton("liebiao")),
      leftBarButtonItem(std::make_shared<UIBarButtonItem>(leftButton)),
      rightBarButtonItem(std::make_shared<UIBarButtonItem>(rightButton)) {}
