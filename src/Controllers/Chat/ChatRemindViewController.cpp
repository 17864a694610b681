/*
 * Shows the members supplied by the view model and returns the chosen one's name. The data request
 * starts in the constructor, before the view is loaded. Rows and taps read the same
 * userBoundStatus: 0 gives a white row that can be chosen, any other value a grey one that ignores
 * taps. A choice calls the return block and then pops the screen.
 */
#include "Controllers/Chat/ChatRemindViewController.h"

#include "Views/Chat/ChatRemindTableViewCell.h"

ChatRemindViewController::ChatRemindViewController(std::shared_ptr<ChatRemindViewModel> viewModel)
    : KAVOTableViewController(viewModel) {
    viewModel->requestDataCommand->execute();
}

void ChatRemindViewController::viewDidLoad() {
    KAVOTableViewController::viewDidLoad();
    auto table = tableView();
    table->registerClass<ChatRemindTableViewCell>(ChatRemindTableViewCell::kReuseIdentifier);
    table->setSeparatorStyle(UITableViewCellSeparatorStyle::SingleLine);
    table->setTableFooterView(std::make_shared<UIView>());
    table->setAllowsSelection(true);
}

std::shared_ptr<UITableViewCell> ChatRemindViewController::tableViewDequeueReusableCellWithIdentifier(
    UITableView& tableView, const std::string&, const NSIndexPath& indexPath) {
    // The identifier passed in is ignored in favour of the one registered in viewDidLoad; the two
    // must stay the same for dequeuing to work.
    return tableView.dequeueReusableCellWithIdentifier(ChatRemindTableViewCell::kReuseIdentifier, indexPath);
}

void ChatRemindViewController::configureCell(UITableViewCell& cell, const NSIndexPath&, const Value& object) {
    auto row = dynamic_cast<ChatRemindTableViewCell*>(&cell);
    auto member = object.objectAs<CarryingStatusUserInfo>();
    if (!row || !member) return;
    row->userInfo = member;
    row->showMember(*member, kRowHeight, 17);
    // Both colours are set each time because cells are reused: a row that was grey for one member
    // would otherwise stay grey for the next.
    row->contentView()->setBackgroundColor(
        member->userBoundStatus != 0 ? UIColor::colorWithRed(0.92, 0.92, 0.92, 1) : UIColor::whiteColor());
}

CGFloat ChatRemindViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return kRowHeight;
}

CGFloat ChatRemindViewController::tableViewHeightForHeaderInSection(UITableView&, int) {
    const auto& sections = viewModel()->dataSource.get();
    // Headers take no room while the data is missing or has no sections.
    return sections && !sections->empty() ? kHeaderHeight : 0;
}

std::optional<std::string> ChatRemindViewController::tableViewTitleForHeaderInSection(UITableView&,
                                                                                      int section) {
    const auto& titles = viewModel()->titleIndexs;
    // Titles and rows come from separate lists, so a section beyond the titles gets no title
    // instead of reading past the end. With 2 titles, section 2 returns nullopt.
    if (section < 0 || static_cast<size_t>(section) >= titles.size()) return std::nullopt;
    return titles[static_cast<size_t>(section)];
}

void ChatRemindViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    auto member = itemAt(viewModel()->dataSource.get(), indexPath).objectAs<CarryingStatusUserInfo>();
    if (!member || member->userBoundStatus != 0) return;
    // The name is handed over before the pop, while this screen is still in place; with no block
    // set the picker simply closes.
    if (returnBlock) returnBlock(member->userInfo.name);
    viewModel()->services()->popViewModelAnimated(true);
}
