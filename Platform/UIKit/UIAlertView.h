#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/UIKit/SystemAlert.h"

class UIAlertView;

// Told about the buttons of an alert view; every call has an empty default.
class UIAlertViewDelegate {
public:
    virtual ~UIAlertViewDelegate() = default;
    virtual void alertViewClickedButtonAtIndex(UIAlertView& alertView, long buttonIndex) {
        (void)alertView;
        (void)buttonIndex;
    }
    virtual void alertViewWillDismissWithButtonIndex(UIAlertView& alertView, long buttonIndex) {
        (void)alertView;
        (void)buttonIndex;
    }
    virtual void alertViewDidDismissWithButtonIndex(UIAlertView& alertView, long buttonIndex) {
        (void)alertView;
        (void)buttonIndex;
    }
};

// A centred alert: title, message and buttons. The cancel button, when given, is button 0 and
// the other buttons follow in order. The delegate is held weakly.
//
//   auto alert = std::make_shared<UIAlertView>("版本更新", text, self, "取消",
//   std::vector<std::string>{"更新"}); alert->setTag(19880219); alert->show();
class UIAlertView : public SystemAlert {
public:
    UIAlertView(std::string title, std::string message, const std::shared_ptr<UIAlertViewDelegate>& delegate,
                const std::string& cancelButtonTitle, const std::vector<std::string>& otherButtonTitles);

    std::shared_ptr<UIAlertViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<UIAlertViewDelegate>& delegate) { delegate_ = delegate; }
    // The first button that is not the cancel button; -1 when there is none.
    long firstOtherButtonIndex() const;

    std::string className() const override { return "UIAlertView"; }

protected:
    std::string kindName() const override { return "alert"; }
    void notifyClicked(long index) override;
    void notifyWillDismiss(long index) override;
    void notifyDidDismiss(long index) override;

private:
    std::weak_ptr<UIAlertViewDelegate> delegate_;
};
