/*
 * Puts the view model's records in a table and turns taps and swipes into its commands. The
 * constructor asks for the data, bindViewModel ties the clear button to what arrives, and the
 * table callbacks draw, size and open the rows. Both deletions go through the view model: a swipe
 * sends the row's index path, and the clear button sends its command only after an action sheet is
 * confirmed. Callbacks that can outlive the screen or its model hold them weakly.
 */
#include "Controllers/Chat/CommunicateViewController.h"

#include "Platform/UIKit/UIAlertController.h"
#include "Platform/UIKit/UIBarItem.h"
#include "View-Models/Chat/CommunicateDetailViewModel.h"
#include "Views/Chat/CommunicateTableViewCell.h"

CommunicateViewController::CommunicateViewController(std::shared_ptr<CommunicateViewModel> viewModel)
    : KAVOTableViewController(viewModel) {
    emptyListStyle = EmptyListStyle::onGrey("还没有最新动态", "noChat", UIFont::systemFontOfSize(13));
    // The request goes out while the screen is being constructed, before any view exists. It uses
    // the constructor's argument, which already has the type that has this command.
    viewModel->requestDataCommand->execute();
}

void CommunicateViewController::viewDidLoad() {
    KAVOTableViewController::viewDidLoad();
    auto table = tableView();
    table->registerClass<CommunicateTableViewCell>(CommunicateTableViewCell::kReuseIdentifier);
    table->setShowsVerticalScrollIndicator(false);
    // The button's target is this object in its own type, so the cast must name the class whose
    // member function is passed below.
    auto self = std::static_pointer_cast<CommunicateViewController>(shared_from_this());
    clearButton = UIButton::buttonWithType(UIButtonType::Custom);
    clearButton->setFrame(CGRectMake(0, 0, 40, 40));
    clearButton->setTitle("清空", UIControlStateNormal);
    clearButton->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    clearButton->addTarget(self, &CommunicateViewController::confirmClear, UIControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(std::make_shared<UIBarButtonItem>(clearButton));
}

void CommunicateViewController::bindViewModel() {
    KAVOTableViewController::bindViewModel();
    std::weak_ptr<CommunicateViewController> weak =
        std::static_pointer_cast<CommunicateViewController>(shared_from_this());
    // Delivery on the main thread is needed because the callback touches a view. Holding the
    // screen weakly keeps the subscription, which the screen itself stores, from keeping the
    // screen alive.
    disposeBag.add(viewModel()->dataSource.signal().deliverOnMain().subscribeNext(
        [weak](const std::optional<KAVOSections>& sections) {
            auto self = weak.lock();
            // A value that comes while the button does not exist yet is skipped.
            if (!self || !self->clearButton) return;
            // Only the first section is looked at: no value, no sections, or a first section
            // without rows each hide the button, and one row there is enough to show it.
            self->clearButton->setHidden(!sections || sections->empty() || sections->front().empty());
        }));
}

void CommunicateViewController::confirmClear() {
    auto sheet = UIAlertController::alertControllerWithTitle("", "确定要清空动态列表?",
                                                             UIAlertControllerStyle::ActionSheet);
    // The sheet's action keeps only a weak hold on the model, so a tap after the model is gone
    // does nothing.
    std::weak_ptr<CommunicateViewModel> model = viewModel();
    sheet->addAction(
        UIAlertAction::actionWithTitle("清空动态列表", UIAlertActionStyle::Destructive, [model](const auto&) {
            if (auto m = model.lock()) m->clearDataCommand->execute();
        }));
    sheet->addAction(UIAlertAction::actionWithTitle("取消", UIAlertActionStyle::Cancel, nullptr));
    presentViewController(sheet, true);
}

std::shared_ptr<UITableViewCell> CommunicateViewController::tableViewDequeueReusableCellWithIdentifier(
    UITableView& tableView, const std::string&, const NSIndexPath& indexPath) {
    return tableView.dequeueReusableCellWithIdentifier(CommunicateTableViewCell::kReuseIdentifier, indexPath);
}

void CommunicateViewController::configureCell(UITableViewCell& cell, const NSIndexPath&,
                                              const Value& object) {
    auto row = dynamic_cast<CommunicateTableViewCell*>(&cell);
    auto item = object.objectAs<MyCommentRecord>();
    if (row && item) row->bindObject(*item);
}

CGFloat CommunicateViewController::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                    const NSIndexPath& indexPath) {
    // The height is worked out from the record in the data source, since no cell is passed in
    // here. An entry that is not a MyCommentRecord is measured as an empty comment. The text
    // measured must stay the text the cell shows, or rows come out clipped or too tall.
    auto item = itemAt(viewModel()->dataSource.get(), indexPath).objectAs<MyCommentRecord>();
    return CommunicateTableViewCell::heightForComment(item ? item->commentContent : "");
}

void CommunicateViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    Value item = itemAt(viewModel()->dataSource.get(), indexPath);
    // Checks the type only. The untouched Value is what gets passed on to the detail view model.
    if (!item.objectAs<MyCommentRecord>()) return;
    auto services = viewModel()->services();
    services->pushViewModel(create<CommunicateDetailViewModel>(services, item), true);
}

bool CommunicateViewController::tableViewCanEditRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return true;
}

void CommunicateViewController::tableViewCommitEditingStyle(UITableView&, UITableViewCellEditingStyle style,
                                                            const NSIndexPath& indexPath) {
    // The row is not taken out of the table here; the command gets its index path, and the list is
    // left to the view model.
    if (style == UITableViewCellEditingStyle::Delete)
        viewModel()->clearDataAtIndexCommand->execute(indexPathValue(indexPath));
}

UITableViewCellEditingStyle CommunicateViewController::tableViewEditingStyleForRowAtIndexPath(
    UITableView&, const NSIndexPath&) {
    return UITableViewCellEditingStyle::Delete;
}

std::optional<std::string>
CommunicateViewController::tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(UITableView&,
                                                                                      const NSIndexPath&) {
    return "删除";
}
