/*
 * Offers a subject's classes as cards, one per section, and reports the choice to the view model
 * before dismissing. The hasSelected flag picks between two layouts: with the navigation bar, or
 * without it and with the cancel button in a table header. A tap selects, deselects or asks first,
 * depending on the class code already held. When it asks, the tapped index path is kept in
 * currentIndexPath until the alert answers.
 */
#include "Controllers/ClassSignUp/ClassListViewController.h"

#include <algorithm>

#include "Models/MyClassInfoModel.h"
#include "Platform/UIKit/UIBarItem.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Platform/UIKit/UINavigationItem.h"
#include "Platform/UIKit/UIScreen.h"
#include "Views/ClassListTableViewCell.h"
#include "Views/ClassSignUpTableViewCell.h"

namespace {

constexpr CGFloat kClassCardRowHeight = 180;
// Below the status bar, as high as the navigation bar it stands in for.
constexpr CGFloat kHeadHeight = 64;
constexpr const char* kReplaceQuestion = "同一时段只能选择单科目下的一个班级，确定要更换班级？";

}  // namespace

void ClassListViewController::viewDidLoad() {
    KAVOTableViewController::viewDidLoad();
    tableView()->registerClass<ClassListTableViewCell>(ClassListTableViewCell::kReuseIdentifier);
    cancelButton = std::make_shared<UIButton>(CGRectMake(0, 0, 44, 30));
    cancelButton->setTitle("取消", UIControlStateNormal);
    auto self = std::static_pointer_cast<ClassListViewController>(shared_from_this());
    cancelButton->addTarget(self, &ClassListViewController::close, UIControlEventTouchUpInside);
    // In this case the bar stays and carries the cancel button; all that follows is for the layout
    // without a bar.
    if (!viewModel()->hasSelected) {
        navigationItem()->setLeftBarButtonItem(std::make_shared<UIBarButtonItem>(cancelButton));
        return;
    }
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true);
    // Without the bar the cancel button heads the list, so the screen can still be left unchosen.
    auto head = std::make_shared<UIView>(CGRectMake(0, 0, UIScreen::mainScreen().bounds().size.width, kHeadHeight));
    // The button's top is at 64 - 37 = 27 and its bottom at 27 + 30 = 57, which keeps it clear of
    // a 20-point status bar and 7 points above the list.
    cancelButton->setFrame(CGRectMake(8, kHeadHeight - 37, 44, 30));
    head->addSubview(cancelButton);
    tableView()->setTableHeaderView(head);
}

void ClassListViewController::viewWillDisappear(bool animated) {
    KAVOTableViewController::viewWillDisappear(animated);
    if (!viewModel()->hasSelected) return;
    // Undoes the hiding done in viewDidLoad, under the same flag, so that the next screen on this
    // navigation controller gets its bar back.
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, animated);
}

std::shared_ptr<UITableViewCell> ClassListViewController::tableViewDequeueReusableCellWithIdentifier(
    UITableView& tableView, const std::string&, const NSIndexPath& indexPath) {
    return tableView.dequeueReusableCellWithIdentifier(ClassListTableViewCell::kReuseIdentifier, indexPath);
}

void ClassListViewController::configureCell(UITableViewCell& cell, const NSIndexPath& indexPath,
                                            const Value& object) {
    auto* card = dynamic_cast<ClassListTableViewCell*>(&cell);
    auto offer = object.objectAs<MyClassInfoModel>();
    // The flag goes to the card too. A cell or value of another type is left unbound.
    if (card && offer) card->bindObject(offer, indexPath, viewModel()->hasSelected);
}

CGFloat ClassListViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return kClassCardRowHeight;
}

CGFloat ClassListViewController::tableViewHeightForHeaderInSection(UITableView&, int section) {
    // The gap sits between cards, so the first section has none above it.
    return section == 0 ? 0 : ClassSignUpTableViewCell::kCardGap;
}

void ClassListViewController::tableViewDidSelectRowAtIndexPath(UITableView& tableView,
                                                               const NSIndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    // Stored before any check, because the alert's callback receives no index path and must find
    // the tapped class again.
    currentIndexPath = indexPath;
    auto model = viewModel();
    if (indexPath.section < 0 || indexPath.section >= static_cast<int>(model->dataList.size())) return;
    const Value& tapped = model->dataList[indexPath.section];
    const std::string& current = model->selectClassCode.get();
    // True when the class held now is one of those listed here. With "A1" held, a list of A1 and
    // A2 gives true, and a list of B1 and B2 gives false.
    bool choiceOfThisSubject =
        std::any_of(model->dataList.begin(), model->dataList.end(),
                    [&](const Value& offered) { return offered[ClassKey::code].string() == current; });
    // Something is held but is not in this list, so taking the tapped class would replace it; the
    // user is asked and the choice waits for the alert.
    if (!current.empty() && !choiceOfThisSubject) {
        auto self = std::static_pointer_cast<ClassListViewController>(shared_from_this());
        auto alert = std::make_shared<UIAlertView>("", kReplaceQuestion, self, "取消",
                                                   std::vector<std::string>{"确定"});
        alert->show();
        return;
    }
    // Reached with nothing held or with a class of this list held. With A1 held, tapping A2
    // switches at once without a question.
    if (tapped[ClassKey::code].string() != current) {
        choose(tapped);
        return;
    }
    // Tapping the class already held takes it back: the code is emptied and an empty Value tells
    // the view model that none is chosen.
    model->selectClassCode.set("");
    model->chooseClass(Value());
    close();
}

void ClassListViewController::alertViewClickedButtonAtIndex(UIAlertView&, long buttonIndex) {
    auto model = viewModel();
    // The cancel button has index 0 and "确定" has index 1. The section is tested again because the
    // list may have become shorter while the alert was up.
    if (buttonIndex != 1 || currentIndexPath.section >= static_cast<int>(model->dataList.size())) return;
    choose(model->dataList[currentIndexPath.section]);
}

void ClassListViewController::choose(const Value& offered) {
    // The code is stored before chooseClass is called, the same order as when a choice is taken
    // back.
    viewModel()->selectClassCode.set(offered[ClassKey::code].string());
    viewModel()->chooseClass(offered);
    close();
}

void ClassListViewController::close() {
    // Serves cancelling as well as choosing. On its own it changes no selection, so cancelling
    // leaves the held class as it was.
    viewModel()->services()->dismissViewModelAnimated(true, nullptr);
}
