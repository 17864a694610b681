/*
 * Lays a label sized to its message over a view and has the run loop take it away after `duration`
 * seconds. Calls share no state but the tag, by which each finds and removes the message still
 * showing.
 */
#include "Platform/Toast/Toast.h"

#include <algorithm>
#include <chrono>

#include "Platform/Foundation/RunLoop.h"

namespace {

constexpr int kToastTag = 6000;
constexpr CGFloat kMargin = 10;
constexpr CGFloat kPadding = 10;

}  // namespace

std::shared_ptr<UILabel> makeToast(const std::shared_ptr<UIView>& view, const std::string& message,
                                   double duration, ToastPosition position) {
    if (!view || message.empty()) return nullptr;
    if (auto shown = view->viewWithTag(kToastTag)) shown->removeFromSuperview();

    CGRect bounds = view->bounds();
    auto label = std::make_shared<UILabel>();
    label->setTag(kToastTag);
    label->setText(message);
    label->setTextColor(UIColor::whiteColor());
    label->setBackgroundColor(UIColor::colorWithWhite(0, 0.8));
    label->setTextAlignment(NSTextAlignment::Center);
    label->setNumberOfLines(0);
    CGSize fits = label->sizeThatFits({bounds.size.width * 0.8, bounds.size.height * 0.8});
    // The text is measured within 80% of the view, then padded on both sides: in a view 320 wide,
    // a text 256 wide gives 276, under the cap of 300.
    CGFloat width = std::min(fits.width + 2 * kPadding, bounds.size.width - 2 * kMargin);
    CGFloat height = fits.height + 2 * kPadding;
    CGFloat y = position == ToastPosition::Top      ? kMargin
                : position == ToastPosition::Center ? (bounds.size.height - height) / 2
                                                    : bounds.size.height - height - kMargin;
    label->setFrame(CGRectMake((bounds.size.width - width) / 2, y, width, height));
    view->addSubview(label);

    // Each timer knows only its own label, so one left over from a replaced message cannot take
    // the newer message away early.
    std::weak_ptr<UILabel> weak = label;
    dispatchAfter(std::chrono::duration_cast<RunLoop::Duration>(std::chrono::duration<double>(duration)),
                  [weak] {
                      if (auto shown = weak.lock()) shown->removeFromSuperview();
                  });
    return label;
}
