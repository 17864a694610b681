#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/UIKit/SystemAlert.h"

class UIActionSheet;

// Told about the buttons of an action sheet; every call has an empty default.
class UIActionSheetDelegate {
public:
    virtual ~UIActionSheetDelegate() = default;
    virtual void actionSheetClickedButtonAtIndex(UIActionSheet& actionSheet, long buttonIndex) {
        (void)actionSheet;
        (void)buttonIndex;
    }
    virtual void actionSheetWillDismissWithButtonIndex(UIActionSheet& actionSheet, long buttonIndex) {
        (void)actionSheet;
        (void)buttonIndex;
    }
    virtual void actionSheetDidDismissWithButtonIndex(UIActionSheet& actionSheet, long buttonIndex) {
        (void)actionSheet;
        (void)buttonIndex;
    }
};

// A sheet of choices from the bottom of the screen: the destructive button, when given, is
// button 0, the other buttons follow, and the cancel button, when given, comes last. The
// delegate is held weakly.
class UIActionSheet : public SystemAlert {
public:
    UIActionSheet(std::string title, const std::shared_ptr<UIActionSheetDelegate>& delegate,
                  const std::string& cancelButtonTitle, const std::string& destructiveButtonTitle,
                  const std::vector<std::string>& otherButtonTitles);

    std::shared_ptr<UIActionSheetDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<UIActionSheetDelegate>& delegate) { delegate_ = delegate; }
    long destructiveButtonIndex() const { return destructiveIndex_; }

    // Where the sheet rises from does not change what it offers.
    void showInView(const std::shared_ptr<UIView>& view);

    std::string className() const override { return "UIActionSheet"; }

protected:
    std::string kindName() const override { return "action sheet"; }
    void notifyClicked(long index) override;
    void notifyWillDismiss(long index) override;
    void notifyDidDismiss(long index) override;

private:
    std::weak_ptr<UIActionSheetDelegate> delegate_;
    long destructiveIndex_ = -1;
};
