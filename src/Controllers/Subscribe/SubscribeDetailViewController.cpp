/*
 * Shows one channel's files page by page beneath a header whose description can be unfolded. The
 * constructor, the pull-down and the footer all run the same command with the same shared request
 * model, whose pageindex tells followLoading what has just finished. A tap remembers the row, its
 * object and, for a file that is not a test, a set of counters shared with the opened page. When
 * this screen appears again, those counters are copied back into the row, provided it still holds
 * the same object.
 */
#include "Controllers/Subscribe/SubscribeDetailViewController.h"

#include <algorithm>

#include "Controllers/Subscribe/SubscribeFileOpener.h"
#include "Models/Items/SubscribeDetailModel.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/PullToRefresh/ScrollViewRefresh.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Platform/UIKit/UIScreen.h"
#include "Utils/KAVOHudUtils.h"
#include "Utils/PageIndex.h"
#include "Utils/StudyValues.h"
#include "Views/KAVORefreshFooter.h"
#include "Views/KAVORefreshHeader.h"
#include "Views/ListUniversalTableViewCell.h"
#include "Views/TestingTableViewCell.h"

namespace {

constexpr CGFloat kChannelFileRowHeight = 154;
constexpr CGFloat kChannelFirstHeaderHeight = 40;
constexpr CGFloat kChannelHeaderHeight = 10;
constexpr CGFloat kChannelFooterHeight = 1;
// The first section's header is this much shorter than the grown page header.
constexpr CGFloat kExpandedHeaderInset = 88;
// The grown page header is this much taller than its description.
constexpr CGFloat kDescriptionMargin = 95;

}  // namespace

SubscribeDetailViewController::SubscribeDetailViewController(
    std::shared_ptr<SubscribeDetailViewModel> viewModel)
    : KAVOTableViewController(viewModel) {
    // The first page is requested before the view exists, so followLoading may subscribe when that
    // request is already under way. The view model is copied into the base class rather than
    // moved, because it is still used here.
    viewModel->requestModel->pageindex = "1";
    viewModel->requestDataCommand->execute(viewModel->requestModel);
}

void SubscribeDetailViewController::viewDidLoad() {
    KAVOTableViewController::viewDidLoad();
    count = kCollapsed;
    auto table = tableView();
    table->registerClass<ListUniversalTableViewCell>(ListUniversalTableViewCell::kReuseIdentifier);
    table->registerClass<TestingTableViewCell>(TestingTableViewCell::kReuseIdentifier);
    table->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    table->setBackgroundColor(UIColor::colorWithRed(236 / 255.0, 236 / 255.0, 236 / 255.0, 1));

    // The table keeps the refresh block, so the block holds the view model weakly and does nothing
    // once it is gone.
    std::weak_ptr<SubscribeDetailViewModel> weakModel = subscribeDetailViewModel();
    setRefreshHeader(*table, KAVORefreshHeader::headerWithRefreshingBlock([weakModel] {
        auto model = weakModel.lock();
        if (!model) return;
        // Going back to "1" turns the shared request model into a first-page request again,
        // however far the footer has paged.
        model->requestModel->pageindex = "1";
        model->requestDataCommand->execute(model->requestModel);
    }));
    putRefreshFooter();
    followLoading();

    if (!headerView) {
        CGFloat width = UIScreen::mainScreen().bounds().size.width;
        headerView = std::make_shared<SubscribeDetailHeaderView>(
            CGRectMake(0, 0, width, SubscribeDetailHeaderView::kCollapsedHeight));
        headerView->setBackgroundColor(UIColor::whiteColor());
        headerView->setHeaderModel(subscribeDetailViewModel()->subscribeDetailHeaderViewModel);
        std::weak_ptr<SubscribeDetailViewController> weak =
            std::static_pointer_cast<SubscribeDetailViewController>(shared_from_this());
        // The header view belongs to this controller and keeps the block, so a strong pointer here
        // would be a cycle.
        headerView->pullBlock = [weak] {
            if (auto self = weak.lock()) self->toggleDescription();
        };
    }
    table->setTableHeaderView(headerView);
}

// Used when the view loads and again by followLoading after each finished first page, so it must
// work whether or not a footer is present.
void SubscribeDetailViewController::putRefreshFooter() {
    std::weak_ptr<SubscribeDetailViewModel> weakModel = subscribeDetailViewModel();
    setRefreshFooter(*tableView(), KAVORefreshFooter::footerWithRefreshingBlock([weakModel] {
        auto model = weakModel.lock();
        if (!model) return;
        requestNextPage(*model->requestDataCommand, model->requestModel->pageindex, model->requestModel);
    }));
}

// After an empty page the footer is gone until a first page puts a new one in place.
void SubscribeDetailViewController::followLoading() {
    std::weak_ptr<SubscribeDetailViewController> weak =
        std::static_pointer_cast<SubscribeDetailViewController>(shared_from_this());
    disposeBag.add(subscribeDetailViewModel()->requestDataCommand->executing().subscribeNext(
        [weak, started = false](bool executing) mutable {
            auto self = weak.lock();
            if (!self) return;
            auto model = self->subscribeDetailViewModel();
            if (executing) {
                started = true;
                const auto& sections = model->dataSource.get();
                if (!sections || sections->empty())
                    KAVOHudUtils::shareInstance().toggleLoadingInView(self->view());
                return;
            }
            // A false that comes before any true reports an idle command, not a finished request,
            // and must not touch the indicator or the footer.
            if (!started) return;
            KAVOHudUtils::shareInstance().hideLoadingInView(self->view());
            auto table = self->tableView();
            // The order counts: the footer is put back first and may then be removed. If page "1"
            // already reports haveNoMoreDataTip 1, the new footer goes away again at once; if page
            // "3" reports something else, the existing footer is merely shown.
            if (model->requestModel->pageindex == "1") self->putRefreshFooter();
            if (model->haveNoMoreDataTip.get() == 1) {
                setRefreshFooter(*table, nullptr);
            } else if (auto footer = refreshFooter(*table)) {
                footer->setHidden(false);
            }
            if (auto header = refreshHeader(*table)) header->endRefreshing();
            // The footer is looked up again because the steps above may have replaced or removed
            // it.
            if (auto footer = refreshFooter(*table)) footer->endRefreshing();
        }));
}

// The button's selected state says whether the description is open, and count carries the same
// fact to tableViewHeightForHeaderInSection; both have to change together.
void SubscribeDetailViewController::toggleDescription() {
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    auto detail = headerView->detailLabel;
    auto pull = headerView->pullBtn;
    if (pull->isSelected()) {
        count = kCollapsed;
        pull->setImage(UIImage::imageNamed("xiaRefresh"), UIControlStateNormal);
        headerView->setFrame(CGRectMake(0, 0, width, SubscribeDetailHeaderView::kCollapsedHeight));
        detail->setFrame(CGRectMake(99, 60, width - 124, 40));
        pull->setSelected(false);
        detail->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    } else {
        count = kExpanded;
        // The line limit must be lifted before measuring, or sizeThatFits would return the height
        // of the shortened text. On a screen 320 wide the label is 196 wide; a text 120 high then
        // asks for a header of 120 + 95 = 215.
        detail->setNumberOfLines(0);
        detail->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
        CGFloat height = detail->sizeThatFits(CGSizeMake(detail->frame().size.width, 0)).height;
        detail->setFrame(CGRectMake(99, 64, width - 124, height));
        // A short description never makes the header smaller than it was closed.
        headerView->setFrame(CGRectMake(
            0, 0, width, std::max(height + kDescriptionMargin, SubscribeDetailHeaderView::kCollapsedHeight)));
        detail->setFont(UIFont::systemFontOfSize(13));
        pull->setImage(UIImage::imageNamed("shangRefresh"), UIControlStateNormal);
        pull->setSelected(true);
    }
    headerView->layoutIfNeeded();
    auto table = tableView();
    // A table takes over a changed header height only when the header view is assigned again. The
    // reload makes it ask for the first section's header height, which depends on count.
    table->setTableHeaderView(headerView);
    table->reloadData();
}

void SubscribeDetailViewController::viewWillAppear(bool animated) {
    KAVOTableViewController::viewWillAppear(animated);
    if (auto navigation = navigationController()) navigation->navigationBar()->setTranslucent(false);
    writeBackOpenedFile();
}

// A page may have arrived while the file was open: only the row still holding it takes the counters.
void SubscribeDetailViewController::writeBackOpenedFile() {
    if (!currentIndexPath) return;
    NSIndexPath path = *currentIndexPath;
    currentIndexPath.reset();
    auto counters = std::exchange(interactiveModel, nullptr);
    Value item = itemAt(viewModel()->dataSource.get(), path);
    auto file = item.objectAs<SubscribeDetailModel>();
    if (!file || !counters || item.object() != openedItem) return;
    file->commentedCount = counters->commentCount;
    file->storedCount = counters->collectCount;
    file->praisedCount = counters->praisedCount;
    file->hasStored = counters->hasStored;
    file->hasPraised = counters->hasPraised;
    file->viewCount = counters->viewCount;
    file->limitViewCount = counters->limitViewCount;
    // isView is written only when isRead tests true, so a page that did not mark the file as read
    // cannot undo an earlier mark.
    if (counters->isRead) file->isView = counters->isRead;
    if (auto table = tableView()) table->reloadRowsAtIndexPaths({path}, UITableViewRowAnimation::None);
}

// Picks the cell class by the file's type. configureCell then goes by the class of the cell it
// receives, so a new kind of row needs a branch in both.
std::shared_ptr<UITableViewCell> SubscribeDetailViewController::tableViewDequeueReusableCellWithIdentifier(
    UITableView& tableView, const std::string&, const NSIndexPath& indexPath) {
    auto file = itemAt(viewModel()->dataSource.get(), indexPath).objectAs<SubscribeDetailModel>();
    bool test = file && file->fileType == StudyValues::kTestFileType;
    return tableView.dequeueReusableCellWithIdentifier(
        test ? TestingTableViewCell::kReuseIdentifier : ListUniversalTableViewCell::kReuseIdentifier,
        indexPath);
}

void SubscribeDetailViewController::configureCell(UITableViewCell& cell, const NSIndexPath& indexPath,
                                                  const Value& object) {
    auto model = subscribeDetailViewModel();
    auto file = object.objectAs<SubscribeDetailModel>();
    if (!file) return;
    // Stamped on the data source's own object before binding, so the cell already finds the
    // channel code there and it stays on the file afterwards.
    file->subscribeCode = model->subscriberCode;
    if (auto* test = dynamic_cast<TestingTableViewCell*>(&cell)) {
        test->myViewModel = model;
        test->bindModel(object);
        test->indexPath = indexPath;
    } else if (auto* row = dynamic_cast<ListUniversalTableViewCell*>(&cell)) {
        row->setMyViewModel(model);
        row->bindModel(object);
        row->setIndexPath(indexPath);
        row->setVideoInfo(Value(model->videoDetailDic));
    }
}

void SubscribeDetailViewController::tableViewDidSelectRowAtIndexPath(UITableView& table,
                                                                     const NSIndexPath& indexPath) {
    auto model = subscribeDetailViewModel();
    Value item = itemAt(model->dataSource.get(), indexPath);
    auto file = item.objectAs<SubscribeDetailModel>();
    // Every tap forgets the counters of an earlier opening, whatever it opens.
    currentIndexPath = indexPath;
    openedItem = item.object();
    interactiveModel.reset();
    if (!file) return;
    // A test leaves here with interactiveModel still empty, which is what makes
    // writeBackOpenedFile skip it on return.
    if (studyFileKindOf(file->fileType, file->extenName.value_or("")) == StudyFileKind::Test) {
        openTest(channelTestOf(*file));
        return;
    }
    // The page and this controller share this one object: what the page changes in it is what
    // writeBackOpenedFile reads later.
    interactiveModel = ViewInteractiveModel::initWithObject(file);
    // Null when the table has no cell for the path or the cell is of the other class. The shared
    // pointer keeps the cell alive while channelFilePage uses the raw one.
    auto row = std::dynamic_pointer_cast<ListUniversalTableViewCell>(table.cellForRowAtIndexPath(indexPath));
    auto page = channelFilePage(model->services(), file, FileChannel{model->subscriberCode, model->name},
                                interactiveModel, row.get());
    dispatchMain([services = model->services(), page] { services->pushViewModel(page, true); });
}

void SubscribeDetailViewController::openTest(const OpenedTest& test) {
    // Passing a pointer to the member lets the opener look at openedItem as it stands at that
    // moment, not as it was when the test was tapped.
    testOpener.openOver(*this, &SubscribeDetailViewController::openedItem, test,
                        subscribeDetailViewModel()->classNo);
}

CGFloat SubscribeDetailViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return kChannelFileRowHeight;
}

CGFloat SubscribeDetailViewController::tableViewHeightForHeaderInSection(UITableView&, int section) {
    if (section != 0) return kChannelHeaderHeight;
    if (count <= kCollapsed) return kChannelFirstHeaderHeight;
    // Follows the unfolded page header: one 215 high gives 215 - 88 = 127. toggleDescription
    // therefore sets the header's frame before it reloads the table.
    return headerView->frame().size.height - kExpandedHeaderInset;
}

std::optional<std::string> SubscribeDetailViewController::tableViewTitleForHeaderInSection(UITableView&,
                                                                                           int section) {
    if (section == 0) return "全部资料";
    return std::nullopt;
}

CGFloat SubscribeDetailViewController::tableViewHeightForFooterInSection(UITableView&, int) {
    return kChannelFooterHeight;
}

std::shared_ptr<UIView> SubscribeDetailViewController::tableViewViewForFooterInSection(UITableView& tableView,
                                                                                       int) {
    // As high as tableViewHeightForFooterInSection reports, and clear, so the table's grey
    // background shows through.
    auto footer =
        std::make_shared<UIView>(CGRectMake(0, 0, tableView.frame().size.width, kChannelFooterHeight));
    footer->setBackgroundColor(UIColor::clearColor());
    return footer;
}
