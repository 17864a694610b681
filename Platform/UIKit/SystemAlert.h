#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/UIKit/UIView.h"

// Base of alert views and action sheets: a title, a message and buttons by index. Shown ones
// stack above every window, the last shown on top, and stay alive while shown. Only the top one
// takes a person's taps. A tap on a button tells the delegate clicked, will-dismiss and
// did-dismiss, in that order, and the alert is gone.
class SystemAlert : public UIView {
public:
    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    const std::string& message() const { return message_; }
    void setMessage(std::string message) { message_ = std::move(message); }

    // Returns the new button's index.
    long addButtonWithTitle(std::string title);
    long numberOfButtons() const { return static_cast<long>(buttons_.size()); }
    // The empty text for an index without a button.
    std::string buttonTitleAtIndex(long index) const;
    const std::vector<std::string>& buttonTitles() const { return buttons_; }
    long cancelButtonIndex() const { return cancelIndex_; }
    void setCancelButtonIndex(long index) { cancelIndex_ = index; }

    bool isVisible() const;
    // Shows it on top of everything; showing a shown alert does nothing.
    void show();
    // A person's tap; false when the alert is not on top or has no such button.
    bool tapButtonAtIndex(long index);
    bool tapButtonWithTitle(const std::string& title);
    // Dismissal from code: will-dismiss and did-dismiss, no click.
    void dismissWithClickedButtonIndex(long index, bool animated);

    // The alerts shown now, bottom first, and the one on top.
    static std::vector<std::shared_ptr<SystemAlert>> shownAlerts();
    static std::shared_ptr<SystemAlert> topAlert();
    // Takes every alert down without telling delegates; tests call it between cases.
    static void removeAllShownAlerts();

    void describe(ScreenDescription& description) const override;
    // What the screen and refusals call this kind: "alert", "action sheet".
    virtual std::string kindName() const = 0;

protected:
    SystemAlert(std::string title, std::string message)
        : title_(std::move(title)), message_(std::move(message)) {}

    virtual void notifyClicked(long index) = 0;
    virtual void notifyWillDismiss(long index) = 0;
    virtual void notifyDidDismiss(long index) = 0;

private:
    void takeDown(long index, bool clicked);

    std::string title_;
    std::string message_;
    std::vector<std::string> buttons_;
    long cancelIndex_ = -1;
};
