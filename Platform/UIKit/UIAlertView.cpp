/*
 * Builds an alert's buttons on top of SystemAlert and forwards its notices to a delegate that is
 * locked for each call, and skipped once it no longer exists.
 */
#include "Platform/UIKit/UIAlertView.h"

UIAlertView::UIAlertView(std::string title, std::string message,
                         const std::shared_ptr<UIAlertViewDelegate>& delegate,
                         const std::string& cancelButtonTitle,
                         const std::vector<std::string>& otherButtonTitles)
    : SystemAlert(std::move(title), std::move(message)), delegate_(delegate) {
    // Added before the others so that it takes index 0; an empty title adds no button.
    if (!cancelButtonTitle.empty()) setCancelButtonIndex(addButtonWithTitle(cancelButtonTitle));
    for (const auto& other : otherButtonTitles) addButtonWithTitle(other);
}

// Searches by index: with cancel at 0 and one more button the answer is 1, with cancel alone it is
// -1.
long UIAlertView::firstOtherButtonIndex() const {
    for (long i = 0; i < numberOfButtons(); ++i) {
        if (i != cancelButtonIndex()) return i;
    }
    return -1;
}

void UIAlertView::notifyClicked(long index) {
    if (auto d = delegate_.lock()) d->alertViewClickedButtonAtIndex(*this, index);
}

void UIAlertView::notifyWillDismiss(long index) {
    if (auto d = delegate_.lock()) d->alertViewWillDismissWithButtonIndex(*this, index);
}

void UIAlertView::notifyDidDismiss(long index) {
    if (auto d = delegate_.lock()) d->alertViewDidDismissWithButtonIndex(*this, index);
}
