#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Controllers/BaseClass/KAVOTableViewController.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/FlatButton/FlatButton.h"
#include "Platform/UIKit/UIAlertView.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UIWebView.h"
#include "View-Models/Study/StudyViewModel.h"
#include "Views/PopView.h"

// The study hub, the first tab of the home screen: its rows with their counts and times, what
// each row opens, and the "+" menu (the subscription search, and for school 1 the enrolment
// cart, or for an unbound account there the enrolment hotline), offered by the account as it is
// when the menu opens. It refreshes whenever it appears, whenever the chat data source hears of a
// new message and whenever the signed-in account changes.
class StudyViewController : public KAVOTableViewController, public UIAlertViewDelegate {
public:
    // The "+" button's tag tells the menu's state.
    static constexpr int kMenuClosedTag = 1000;
    static constexpr int kMenuOpenTag = 1001;

    explicit StudyViewController(std::shared_ptr<StudyViewModel> viewModel);

    std::shared_ptr<StudyViewModel> viewModel() const {
        return std::static_pointer_cast<StudyViewModel>(KAVOViewController::viewModel());
    }

    // The "+" button; the home screen shows it in the navigation bar while this tab is selected.
    std::shared_ptr<FlatButton> flatPlainButton;
    // The pointer under the "+" button while the menu is open.
    std::shared_ptr<UIImageView> views;
    // Made on first use, never shown: it places the hotline call.
    std::shared_ptr<UIWebView> phoneCallWebView;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Refreshes the rows; main thread. The chat data source's reports reach it on the main loop.
    void hasNewMessage();

    std::shared_ptr<UITableViewCell> tableViewDequeueReusableCellWithIdentifier(
        UITableView& tableView, const std::string& identifier, const NSIndexPath& indexPath) override;
    void configureCell(UITableViewCell& cell, const NSIndexPath& indexPath, const Value& object) override;
    int tableViewNumberOfRowsInSection(UITableView& tableView, int section) override;
    CGFloat tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableViewHeightForFooterInSection(UITableView& tableView, int section) override;
    std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    bool emptyDataSetShouldDisplay(UIScrollView& scrollView) override;

    // Opens the "+" menu, or closes it when open.
    void showMaskView();
    void callPhone();
    void alertViewClickedButtonAtIndex(UIAlertView& alertView, long buttonIndex) override;

    std::string className() const override { return "StudyViewController"; }

private:
    class NewMessageRelay;

    void refresh();
    void accountChanged();
    void removePointer();
    void openSignUp();
    void pushLater(const KAVOViewModelPtr& viewModel);
    // Clears the stored count of system messages (or of chat), then the chat data source's.
    void clearStoredCount(bool system);

    std::shared_ptr<PopView> popView_;
    // The latest refresh; one at a time, so each takes the place of the one before.
    SerialDisposable refreshSubscription_;
    NotificationObserver accountObserver_;
};
