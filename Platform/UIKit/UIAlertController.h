#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/UIKit/SystemAlert.h"
#include "Platform/UIKit/UIViewController.h"

enum class UIAlertControllerStyle { ActionSheet, Alert };
enum class UIAlertActionStyle { Default, Cancel, Destructive };

// One button of an alert controller and what a tap on it runs.
class UIAlertAction : public Object {
public:
    using Handler = std::function<void(const std::shared_ptr<UIAlertAction>& action)>;

    static std::shared_ptr<UIAlertAction> actionWithTitle(std::string title, UIAlertActionStyle style,
                                                          Handler handler = nullptr);

    const std::string& title() const { return title_; }
    UIAlertActionStyle style() const { return style_; }
    const Handler& handler() const { return handler_; }

    std::string className() const override { return "UIAlertAction"; }

private:
    UIAlertAction(std::string title, UIAlertActionStyle style, Handler handler)
        : title_(std::move(title)), style_(style), handler_(std::move(handler)) {}

    std::string title_;
    UIAlertActionStyle style_;
    Handler handler_;
};

// Where a sheet points on a tablet; recorded, since the headless screen is a phone's.
struct UIPopoverPresentationController {
    std::weak_ptr<UIView> sourceView;
    CGRect sourceRect = CGRectZero;
};

// An alert or action sheet presented as a screen. It stays over its presenter, and while shown its
// buttons are those of a system alert, answered like any other ("alert 确定"); a tap dismisses
// it and then runs the action's handler. Actions show in the order added, the cancel one last on
// a sheet.
//
//   auto alert = UIAlertController::alertControllerWithTitle("退出", "是否确认退出当前账号？",
//                                                            UIAlertControllerStyle::Alert);
//   alert->addAction(UIAlertAction::actionWithTitle("确定", UIAlertActionStyle::Destructive, run));
//   screen->presentViewController(alert, true);
class UIAlertController : public UIViewController {
public:
    static std::shared_ptr<UIAlertController> alertControllerWithTitle(std::string title, std::string message,
                                                                       UIAlertControllerStyle style);

    UIAlertController(std::string title, std::string message, UIAlertControllerStyle style);

    void addAction(const std::shared_ptr<UIAlertAction>& action) { actions_.push_back(action); }
    const std::vector<std::shared_ptr<UIAlertAction>>& actions() const { return actions_; }
    UIAlertControllerStyle preferredStyle() const { return style_; }
    const std::string& message() const { return message_; }
    UIPopoverPresentationController& popoverPresentationController() { return popover_; }
    // The buttons while shown; null otherwise.
    std::shared_ptr<SystemAlert> shownAlert() const { return shown_; }

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    std::string className() const override { return "UIAlertController"; }

private:
    void actionChosen(long index);

    std::string message_;
    UIAlertControllerStyle style_;
    std::vector<std::shared_ptr<UIAlertAction>> actions_;
    UIPopoverPresentationController popover_;
    std::shared_ptr<SystemAlert> shown_;
};
