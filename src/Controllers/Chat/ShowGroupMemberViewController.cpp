/*
 * Lists the members it was handed in a plain table and opens the one tapped. viewDidLoad builds
 * the table and makes this object its data source, its delegate and the source of its empty state.
 * The callbacks then read userArray directly by row. Nothing here reloads the table when that
 * array changes, so it should be filled before the view loads.
 */
#include "Controllers/Chat/ShowGroupMemberViewController.h"

#include "Controllers/Chat/ChatMemberNavigation.h"
#include "Models/SessionKeychain.h"
#include "Platform/Toast/Toast.h"

void ShowGroupMemberViewController::viewDidLoad() {
    setTitle("查看全部成员");
    // The table fills the view as its interface file lays it out; a translucent bar above insets it.
    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
    tableView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    // The class registered must stay MemberCell, because tableViewCellForRowAtIndexPath casts the
    // dequeued cell to it unchecked.
    tableView->registerClass<MemberCell>(MemberCell::kReuseIdentifier);
    auto self = std::static_pointer_cast<ShowGroupMemberViewController>(shared_from_this());
    tableView->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
    tableView->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
    view()->addSubview(tableView);
    EmptyDataSetView::attach(tableView, std::static_pointer_cast<EmptyDataSetSource>(self),
                             std::static_pointer_cast<EmptyDataSetDelegate>(self));
    // Asked for once by hand, after the empty state's source and delegate are attached, so an
    // empty userArray shows its message straight away.
    EmptyDataSetView::reloadEmptyDataSet(*tableView);
}

int ShowGroupMemberViewController::tableViewNumberOfRowsInSection(UITableView&, int) {
    return static_cast<int>(userArray.size());
}

std::shared_ptr<UITableViewCell> ShowGroupMemberViewController::tableViewCellForRowAtIndexPath(
    UITableView& table, const NSIndexPath& indexPath) {
    auto cell = std::static_pointer_cast<MemberCell>(
        table.dequeueReusableCellWithIdentifier(MemberCell::kReuseIdentifier, indexPath));
    // Removes the highlight only; taps still reach the select callback.
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    // The cast makes one comparison cover both ends: a row of -1 turns into a huge unsigned number
    // and fails the test just as a row past the end does.
    if (static_cast<size_t>(indexPath.row) < userArray.size()) {
        cell->userInfo = userArray[static_cast<size_t>(indexPath.row)];
        cell->showMember(*cell->userInfo, kRowHeight, 22);
    }
    return cell;
}

CGFloat ShowGroupMemberViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return kRowHeight;
}

void ShowGroupMemberViewController::tableViewDidSelectRowAtIndexPath(UITableView&,
                                                                     const NSIndexPath& indexPath) {
    if (static_cast<size_t>(indexPath.row) >= userArray.size()) return;
    const auto& member = userArray[static_cast<size_t>(indexPath.row)];
    // With no stored user id the comparison is against an empty string, so a member who has an id
    // still opens.
    if (member->userInfo.userId == SessionKeychain::userId().value_or("")) {
        makeToast(view(), "你打算和自己说什么悄悄话？", 1.5, ToastPosition::Center);
        return;
    }
    openGroupMember(navigationController(), *member);
}
