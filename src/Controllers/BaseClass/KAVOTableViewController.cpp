/*
 * Runs a table from the sections held by the view model. The table is made in loadView(), recorded
 * in setView() and wired up in viewDidLoad(); after that bindViewModel() subscribes to the
 * sections, and only then may page 1 be requested. The table's callbacks read the view model
 * afresh on each call, so no rows are copied here and a change of sections needs just a reload.
 * Load-more asks for the page after the view model's `page`, which moves on when a result arrives.
 * The empty-data view and the list's own notices are kept from showing together.
 */
#include "Controllers/BaseClass/KAVOTableViewController.h"

#include <algorithm>

#include "Platform/ListViews/InfiniteScrollingView.h"
#include "Platform/UIKit/UIScreen.h"
#include "Views/KAVOTableViewCellStyleSubtitle.h"
#include "Views/KAVOTableViewCellStyleValue1.h"

namespace {

const char* const kValue1Identifier = "KAVOTableViewCellStyleValue1";
const char* const kSubtitleIdentifier = "KAVOTableViewCellStyleSubtitle";
// The side index shows only on lists at least this long.
const int kSectionIndexMinimumRows = 20;

// The factory asks for the Default style whatever `Cell` is, so any other layout has to come from
// the cell class itself.
template <class Cell>
UITableView::CellFactory cellOfClass() {
    return [](const std::string& identifier) {
        return std::make_shared<Cell>(UITableViewCellStyle::Default, identifier);
    };
}

}  // namespace

// The pointer is copied to the base, not moved, because the next initialiser still reads it. It
// must not be null. The first-page flag is taken here once, so changing it on the view model later
// has no effect on this screen.
KAVOTableViewController::KAVOTableViewController(std::shared_ptr<KAVOTableViewModel> viewModel)
    : KAVOViewController(viewModel),
      requestsFirstPageOnLoad_(viewModel->shouldRequestRemoteDataOnViewDidLoad) {
    // Added once, here, so that whichever page request it holds later ends with the bag and
    // loadMore() need not add each one.
    disposeBag.add(loadMoreSubscription_);
}

void KAVOTableViewController::loadView() {
    setView(std::make_shared<UITableView>(UIScreen::mainScreen().bounds(), UITableViewStyle::Plain));
}

void KAVOTableViewController::setView(std::shared_ptr<UIView> view) {
    KAVOViewController::setView(view);
    // Another kind of view leaves the recorded table as it was. The pointer is weak, so
    // tableView() gives null once nothing else holds the table.
    if (auto table = std::dynamic_pointer_cast<UITableView>(view)) tableView_ = table;
}

void KAVOTableViewController::viewDidLoad() {
    KAVOViewController::viewDidLoad();
    // The table is used unchecked below, so a subclass with its own loadView() must have handed a
    // table to setView() by now.
    auto table = tableView();
    auto self = std::static_pointer_cast<KAVOTableViewController>(shared_from_this());
    table->setDataSource(self);
    table->setDelegate(self);
    table->setSectionIndexColor(UIColor::grayColor());
    table->setSectionIndexBackgroundColor(UIColor::clearColor());
    table->setSectionIndexMinimumDisplayRowCount(kSectionIndexMinimumRows);
    table->registerClass<UITableViewCell>("UITableViewCell");
    table->registerCellFactory(kValue1Identifier, cellOfClass<KAVOTableViewCellStyleValue1>());
    table->registerCellFactory(kSubtitleIdentifier, cellOfClass<KAVOTableViewCellStyleSubtitle>());

    auto model = viewModel();
    // Read once per view load: turning the flag on afterwards adds no load-more view.
    if (model->shouldInfiniteScrolling) {
        std::weak_ptr<KAVOTableViewController> weak = self;
        auto loadMore = InfiniteScrollingView::addInfiniteScrollingWithActionHandler(table, [weak] {
            if (auto screen = weak.lock()) screen->loadMore();
        });
        std::weak_ptr<InfiniteScrollingView> weakLoadMore = loadMore;
        std::weak_ptr<KAVOTableViewModel> weakModel = model;
        // Load-more shows only when there is at least one full page of rows. With `perPage` 20, 19
        // rows hide it and 20 show it. The count is compared with a single page, so 25 rows after
        // a second load still show it.
        disposeBag.add(model->dataSource.signal().deliverOnMain().subscribeNext(
            [weakLoadMore, weakModel](const std::optional<KAVOSections>& sections) {
                auto loadMore = weakLoadMore.lock();
                auto model = weakModel.lock();
                if (loadMore && model)
                    loadMore->setShowsInfiniteScrolling(rowCount(sections) >= model->perPage);
            }));
    }
    // No separator lines below the last row.
    table->setTableFooterView(std::make_shared<UIView>());
    EmptyDataSetView::attach(table, std::static_pointer_cast<EmptyDataSetSource>(self),
                             std::static_pointer_cast<EmptyDataSetDelegate>(self));
}

void KAVOTableViewController::bindViewModel() {
    KAVOViewController::bindViewModel();
    std::weak_ptr<KAVOTableViewController> weak =
        std::static_pointer_cast<KAVOTableViewController>(shared_from_this());
    auto model = viewModel();
    // Sections equal to the last ones are dropped before they cause a reload. The value itself is
    // ignored, because the table's callbacks read the view model's current sections.
    disposeBag.add(model->dataSource.signal().distinctUntilChanged().deliverOnMain().subscribeNext(
        [weak](const std::optional<KAVOSections>&) {
            auto self = weak.lock();
            if (auto table = self ? self->tableView() : nullptr) table->reloadData();
            if (self) self->reloadEmptyState();
        }));
    // The flag has its own subscription because it can change while the sections stay the same.
    // Its value is not passed on, since emptyDataSetShouldDisplay() reads it again.
    disposeBag.add(model->shouldDisplayEmptyDataSet.signal().deliverOnMain().subscribeNext([weak](bool) {
        if (auto self = weak.lock()) self->reloadEmptyState();
    }));
}

void KAVOTableViewController::reloadEmptyState() {
    if (auto table = tableView()) EmptyDataSetView::reloadEmptyDataSet(*table);
}

void KAVOTableViewController::showEmptyNotice(const std::shared_ptr<UIView>& notice, bool shown) {
    // Each notice is remembered once, however often it is shown or hidden. Entries whose view is
    // gone lock to null, so they cannot match a live notice; `notice` itself must not be null.
    auto known = std::find_if(emptyNotices_.begin(), emptyNotices_.end(),
                              [&](const std::weak_ptr<UIView>& seen) { return seen.lock() == notice; });
    if (known == emptyNotices_.end()) emptyNotices_.push_back(notice);
    // A failed load is told by its own words, never as a list without rows.
    notice->setHidden(!shown || viewModel()->lastLoadFailed.get());
    // Comes after the change above, because emptyDataSetShouldDisplay() looks at whether the
    // notice is hidden.
    reloadEmptyState();
}

void KAVOTableViewController::viewDidFinishLoading() {
    // The base call runs bindViewModel(), so the subscriptions are in place before page 1 is asked
    // for.
    KAVOViewController::viewDidFinishLoading();
    if (requestsFirstPageOnLoad_) viewModel()->requestRemoteDataCommand->execute(1);
}

void KAVOTableViewController::loadMore() {
    std::weak_ptr<KAVOTableViewController> weak =
        std::static_pointer_cast<KAVOTableViewController>(shared_from_this());
    // Runs on a value, an error and completion alike, so a request that ends without a result
    // still stops the spinner. The table is looked up each time, as the screen may be gone by
    // then.
    auto stop = [weak] {
        auto self = weak.lock();
        auto table = self ? self->tableView() : nullptr;
        if (auto loadMore = table ? InfiniteScrollingView::infiniteScrollingView(*table) : nullptr) {
            loadMore->stopAnimating();
        }
    };
    auto model = viewModel();
    const auto& command = model->requestRemoteDataCommand;
    // Asked before execute(), since starting a request can change the answer.
    bool accepted = command->isEnabled();
    // On page 1 this asks for page 2, and `page` becomes 2 only when a value arrives. After an
    // error it is still 1, so the next attempt asks for page 2 again. Each value adds one, so a
    // request is expected to send a single value.
    Disposable subscription = command->execute(model->page + 1)
                                  .deliverOnMain()
                                  .subscribe({.next =
                                                  [weak, stop](const Value&) {
                                                      stop();
                                                      if (auto self = weak.lock())
                                                          self->viewModel()->page += 1;
                                                  },
                                              .error = [stop](const Error&) { stop(); },
                                              .completed = stop});
    // A refused request ends by itself after stopping the spinner; the running one stays held.
    if (accepted) loadMoreSubscription_.set(subscription);
}

UIInterfaceOrientationMask KAVOTableViewController::supportedInterfaceOrientations() const {
    return UIInterfaceOrientationMaskPortrait;
}

std::shared_ptr<UITableViewCell> KAVOTableViewController::tableViewDequeueReusableCellWithIdentifier(
    UITableView& tableView, const std::string& identifier, const NSIndexPath& indexPath) {
    return tableView.dequeueReusableCellWithIdentifier(identifier, indexPath);
}

void KAVOTableViewController::configureCell(UITableViewCell&, const NSIndexPath&, const Value&) {}

int KAVOTableViewController::numberOfSectionsInTableView(UITableView&) {
    const auto& sections = viewModel()->dataSource.get();
    // Before there are any sections the table is told of one, which the next method gives 0 rows.
    // An empty list of sections gives 0 sections instead.
    return sections ? static_cast<int>(sections->size()) : 1;
}

int KAVOTableViewController::tableViewNumberOfRowsInSection(UITableView&, int section) {
    const auto& sections = viewModel()->dataSource.get();
    if (!sections || section < 0 || section >= static_cast<int>(sections->size())) return 0;
    return static_cast<int>((*sections)[section].size());
}

std::shared_ptr<UITableViewCell> KAVOTableViewController::tableViewCellForRowAtIndexPath(
    UITableView& tableView, const NSIndexPath& indexPath) {
    // The cell is passed on by reference, so an override of the dequeue method must not return
    // null.
    auto cell = tableViewDequeueReusableCellWithIdentifier(tableView, kValue1Identifier, indexPath);
    // Read from the sections themselves: a list that counts its rows elsewhere has none here.
    configureCell(*cell, indexPath, itemAt(viewModel()->dataSource.get(), indexPath));
    return cell;
}

std::optional<std::string> KAVOTableViewController::tableViewTitleForHeaderInSection(UITableView&,
                                                                                     int section) {
    const auto& titles = viewModel()->sectionIndexTitles;
    // There may be fewer titles than sections; those past the end get no header title.
    if (section < 0 || section >= static_cast<int>(titles.size())) return std::nullopt;
    return titles[section];
}

std::vector<std::string> KAVOTableViewController::sectionIndexTitlesForTableView(UITableView&) {
    const auto& titles = viewModel()->sectionIndexTitles;
    // Without titles there is no index at all, not one with a lone search symbol. Titles A, B and
    // C give four entries: search, A, B, C.
    if (titles.empty()) return titles;
    std::vector<std::string> index{UITableViewIndexSearch};
    index.insert(index.end(), titles.begin(), titles.end());
    return index;
}

// Entry 0 is the search symbol, so entry i stands for section i − 1. The list is brought to the
// section after it (the last section for the last entry) with its first row at the bottom,
// provided that section exists and has a row to show.
int KAVOTableViewController::tableViewSectionForSectionIndexTitle(UITableView& tableView, const std::string&,
                                                                  int index) {
    // With titles A, B and C, entry 1 (A) aims at section 1, while entry 3 (C) equals the title
    // count and so aims at section 2, the last.
    int section = index == static_cast<int>(viewModel()->sectionIndexTitles.size()) ? index - 1 : index;
    // The table is asked, not the view model, because a subclass may count its rows in its own
    // way.
    if (section >= 0 && section < tableView.numberOfSections() &&
        tableView.numberOfRowsInSection(section) > 0) {
        tableView.scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(0, section),
                                         UITableViewScrollPosition::Bottom, true);
    }
    // The section named by the entry, not the one scrolled to: entry 1 (A) gives 0.
    return index - 1;
}

void KAVOTableViewController::tableViewDidSelectRowAtIndexPath(UITableView& tableView,
                                                               const NSIndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    // The command gets the index path, not the item, so the view model looks the item up. Without
    // a command a tap only clears the highlight.
    if (auto command = viewModel()->didSelectCommand) command->execute(indexPathValue(indexPath));
}

std::string KAVOTableViewController::titleForEmptyDataSet(UIScrollView&) {
    return emptyListStyle.title;
}

UIImagePtr KAVOTableViewController::imageForEmptyDataSet(UIScrollView&) {
    return emptyListStyle.imageName.empty() ? nullptr : UIImage::imageNamed(emptyListStyle.imageName);
}

std::optional<UIFont> KAVOTableViewController::titleFontForEmptyDataSet(UIScrollView&) {
    return emptyListStyle.titleFont;
}

UIColor KAVOTableViewController::backgroundColorForEmptyDataSet(UIScrollView&) {
    return emptyListStyle.background;
}

CGFloat KAVOTableViewController::verticalOffsetForEmptyDataSet(UIScrollView&) {
    return emptyListStyle.verticalOffset;
}

bool KAVOTableViewController::emptyDataSetShouldDisplay(UIScrollView&) {
    // A notice counts only while its view is alive and not hidden.
    bool noticeShown = std::any_of(emptyNotices_.begin(), emptyNotices_.end(), [](const auto& notice) {
        auto view = notice.lock();
        return view && !view->isHidden();
    });
    return viewModel()->shouldDisplayEmptyDataSet.get() && !noticeShown;
}

bool KAVOTableViewController::emptyDataSetShouldAllowScroll(UIScrollView&) {
    return true;
}
