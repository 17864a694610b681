/*
 * Shows the classes found by a search and gathers one choice per row. The constructor starts the
 * search; when it ends, bindViewModel() hides the loading sign and lets the empty state appear.
 * openSubject() presents the classes of one subject, the choice returns through classDict() into
 * classDictionaries, and the table reloads so that configureCell() can pass it to its row.
 * confirm() sends the collected choices to the view model.
 */
#include "Controllers/ClassSignUp/QueryClassResultViewController.h"

#include "Models/MyClassInfoModel.h"
#include "Platform/UIKit/UIBarItem.h"
#include "Platform/UIKit/UINavigationItem.h"
#include "Platform/UIKit/UIScreen.h"
#include "Utils/KAVOHudUtils.h"

namespace {

constexpr CGFloat kResultRowHeight = 100;
constexpr CGFloat kResultHeaderHeight = 44;
constexpr unsigned kLoadingAtAThird = 1;

}  // namespace

QueryClassResultViewController::QueryClassResultViewController(
    std::shared_ptr<QueryClassResultViewModel> viewModel)
    : KAVOTableViewController(viewModel) {
    emptyListStyle =
        EmptyListStyle::onGrey("暂无可选课程，换个校区试试？", "nodata_chat", UIFont::systemFontOfSize(18));
    viewModel->requestDataCommand->execute();
}

void QueryClassResultViewController::viewDidLoad() {
    KAVOTableViewController::viewDidLoad();
    classDictionaries.clear();
    auto table = tableView();
    table->registerClass<QueryClassResultTableViewCell>(QueryClassResultTableViewCell::kReuseIdentifier);
    table->setBounces(false);
    table->setShowsVerticalScrollIndicator(false);
    // The bar button belongs to this page's navigation item, so its handler holds the page weakly
    // to avoid an ownership cycle.
    std::weak_ptr<QueryClassResultViewController> weak =
        std::static_pointer_cast<QueryClassResultViewController>(shared_from_this());
    navigationItem()->setRightBarButtonItem(
        std::make_shared<UIBarButtonItem>("确定", UIBarButtonItemStyle::Plain, nullptr, [weak](const auto&) {
            if (auto self = weak.lock()) self->confirm();
        }));
}

void QueryClassResultViewController::bindViewModel() {
    KAVOTableViewController::bindViewModel();
    std::weak_ptr<QueryClassResultViewController> weak =
        std::static_pointer_cast<QueryClassResultViewController>(shared_from_this());
    disposeBag.add(viewModel()->requestDataCommand->executing().subscribeNext([weak](bool running) {
        auto self = weak.lock();
        if (!self) return;
        auto& hud = KAVOHudUtils::shareInstance();
        if (running) {
            hud.toggleLoadingInView(self->view(), kLoadingAtAThird, false);
            return;
        }
        hud.hideLoadingInView(self->view());
        // Set whenever the command is reported as not running, whatever the outcome of the
        // request. It has to precede reloadEmptyState(), because emptyDataSetShouldDisplay() reads
        // it.
        self->searched_ = true;
        self->reloadEmptyState();
    }));
}

void QueryClassResultViewController::confirm() {
    Value::Array chosen;
    // The classes go on without their index paths, in the key order of the map. With nothing
    // chosen the command still runs, with an empty array.
    for (const auto& [indexPath, offered] : classDictionaries) chosen.push_back(offered);
    viewModel()->confirmCommand->execute(chosen);
}

void QueryClassResultViewController::classDict(const Value& chosenClass, const NSIndexPath& indexPath) {
    // Null withdraws the row's choice. Any other value replaces it: choosing "A1" and then "B2" in
    // the same row leaves just "B2", and choices in other rows are untouched.
    if (chosenClass.isNull()) {
        classDictionaries.erase(indexPath);
    } else {
        classDictionaries[indexPath] = chosenClass;
    }
    // The chosen code reaches a row through configureCell(), so the table has to reload to show
    // the change.
    tableView()->reloadData();
}

void QueryClassResultViewController::openSubject(const std::string& subject, const Value::Array& classes,
                                                 const NSIndexPath& indexPath, bool hasSelected,
                                                 const std::string& selectClassCode) {
    // The index path goes along so that the choice can be filed under the row it was opened from.
    auto list = create<ClassListViewModel>(viewModel()->services(),
                                           Value::Dictionary{{"subject", subject},
                                                             {"dataList", classes},
                                                             {"indexPath", indexPathValue(indexPath)},
                                                             {"hasSelected", hasSelected ? 1 : 0},
                                                             {"selectClassCode", selectClassCode}});
    // Set before the list is presented, so that a choice made there finds its receiver.
    list->delegate = std::static_pointer_cast<ClassListViewModelProtocol>(
        std::static_pointer_cast<QueryClassResultViewController>(shared_from_this()));
    viewModel()->services()->presentViewModel(list, true, nullptr);
}

std::shared_ptr<UITableViewCell> QueryClassResultViewController::tableViewDequeueReusableCellWithIdentifier(
    UITableView& tableView, const std::string&, const NSIndexPath& indexPath) {
    return tableView.dequeueReusableCellWithIdentifier(QueryClassResultTableViewCell::kReuseIdentifier,
                                                       indexPath);
}

void QueryClassResultViewController::configureCell(UITableViewCell& cell, const NSIndexPath& indexPath,
                                                   const Value& object) {
    auto* row = dynamic_cast<QueryClassResultTableViewCell*>(&cell);
    if (!row) return;
    // Uses find() because operator[] would add an entry for a row without a choice, and confirm()
    // would then send that entry along.
    auto chosen = classDictionaries.find(indexPath);
    std::string code = chosen == classDictionaries.end() ? "" : chosen->second[ClassKey::code].string();
    row->bindObject(object, indexPath, viewModel()->myClassArray, code);
}

CGFloat QueryClassResultViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return kResultRowHeight;
}

CGFloat QueryClassResultViewController::tableViewHeightForHeaderInSection(UITableView&, int) {
    const auto& sections = viewModel()->dataSource.get();
    return sections && !sections->empty() ? kResultHeaderHeight : 0;
}

std::shared_ptr<UIView> QueryClassResultViewController::tableViewViewForHeaderInSection(UITableView&,
                                                                                        int section) {
    const auto& titles = viewModel()->sectionIndexTitles;
    // Sections and titles are held separately in the view model, so the index is checked against
    // the titles; a section without a title gets no header view.
    if (section < 0 || section >= static_cast<int>(titles.size())) return nullptr;
    auto header = std::make_shared<UIView>(
        CGRectMake(0, 0, UIScreen::mainScreen().bounds().size.width, kResultHeaderHeight));
    header->setBackgroundColor(UIColor::colorWithRed(0.94, 0.94, 0.96, 1));
    auto label = std::make_shared<UILabel>(CGRectMake(14, 15, 200, 20));
    label->setFont(UIFont::systemFontOfSize(17));
    label->setTextColor(UIColor::colorWithRed(0.2, 0.2, 0.2, 1));
    label->setText(titles[section]);
    header->addSubview(label);
    return header;
}

// The rows are picked through their subject buttons.
void QueryClassResultViewController::tableViewDidSelectRowAtIndexPath(UITableView& tableView,
                                                                      const NSIndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
}

bool QueryClassResultViewController::emptyDataSetShouldDisplay(UIScrollView& scrollView) {
    // Until an answer has come, an empty table does not mean that nothing was found, so the
    // message is held back.
    return searched_ && KAVOTableViewController::emptyDataSetShouldDisplay(scrollView);
}
