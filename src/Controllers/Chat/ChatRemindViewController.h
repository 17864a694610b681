/*
 * Declares a table screen that reports one chosen name through a callback. The caller constructs
 * it with its view model, passes a block to returnName before the user can choose, and shows it;
 * the table overrides then fill the rows and handle the tap.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Controllers/BaseClass/KAVOTableViewController.h"
#include "View-Models/Chat/ChatRemindViewModel.h"

// The member picker's screen: members by section; choosing a teacher or a bound student hands
// the name back and closes the picker; unbound students show on grey and cannot be chosen.
class ChatRemindViewController : public KAVOTableViewController {
public:
    static constexpr CGFloat kRowHeight = 50;
    static constexpr CGFloat kHeaderHeight = 30;

    // The view model must not be null, since the constructor runs its data command at once.
    explicit ChatRemindViewController(std::shared_ptr<ChatRemindViewModel> viewModel);

    // Narrows the base class's view model to the picker's type. The static cast does no check; it
    // holds because the constructor accepts only a ChatRemindViewModel.
    std::shared_ptr<ChatRemindViewModel> viewModel() const {
        return std::static_pointer_cast<ChatRemindViewModel>(KAVOViewController::viewModel());
    }

    // One block is held at a time, so a second call replaces the first.
    void returnName(std::function<void(const std::string& name)> block) { returnBlock = std::move(block); }
    std::function<void(const std::string& name)> returnBlock;

    void viewDidLoad() override;
    std::shared_ptr<UITableViewCell> tableViewDequeueReusableCellWithIdentifier(
        UITableView& tableView, const std::string& identifier, const NSIndexPath& indexPath) override;
    void configureCell(UITableViewCell& cell, const NSIndexPath& indexPath, const Value& object) override;
    CGFloat tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableViewHeightForHeaderInSection(UITableView& tableView, int section) override;
    std::optional<std::string> tableViewTitleForHeaderInSection(UITableView& tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    std::string className() const override { return "ChatRemindViewController"; }
};
