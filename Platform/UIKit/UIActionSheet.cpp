/*
 * Builds a sheet's buttons on top of SystemAlert and passes its click and dismissal notices on to
 * a weakly held delegate. Once the delegate is gone, the notices are dropped silently.
 */
#include "Platform/UIKit/UIActionSheet.h"

UIActionSheet::UIActionSheet(std::string title, const std::shared_ptr<UIActionSheetDelegate>& delegate,
                             const std::string& cancelButtonTitle, const std::string& destructiveButtonTitle,
                             const std::vector<std::string>& otherButtonTitles)
    : SystemAlert(std::move(title), ""), delegate_(delegate) {
    // The order of these calls fixes the indexes: a destructive title, two others and a cancel
    // title become 0, 1, 2 and 3. Without a destructive title its index stays -1.
    if (!destructiveButtonTitle.empty()) destructiveIndex_ = addButtonWithTitle(destructiveButtonTitle);
    for (const auto& other : otherButtonTitles) addButtonWithTitle(other);
    if (!cancelButtonTitle.empty()) setCancelButtonIndex(addButtonWithTitle(cancelButtonTitle));
}

void UIActionSheet::showInView(const std::shared_ptr<UIView>& view) {
    (void)view;
    show();
}

void UIActionSheet::notifyClicked(long index) {
    if (auto d = delegate_.lock()) d->actionSheetClickedButtonAtIndex(*this, index);
}

void UIActionSheet::notifyWillDismiss(long index) {
    if (auto d = delegate_.lock()) d->actionSheetWillDismissWithButtonIndex(*this, index);
}

void UIActionSheet::notifyDidDismiss(long index) {
    if (auto d = delegate_.lock()) d->actionSheetDidDismissWithButtonIndex(*this, index);
}
