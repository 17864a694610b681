/*
 * Lists videos, opens the tapped one and copies the counters its page changed back into the row's
 * item. A tap remembers the row, then hands the detail page the item's model and the shared
 * interactiveModel. copyCounters accepts two item types, so rows of either kind can take the
 * counters back.
 */
#include "Controllers/Movie/MovieListViewController.h"

#include "Models/Items/DataWithNoBindModel.h"
#include "Models/Items/MovieDetailModel.h"
#include "Models/Items/MovieListModel.h"
#include "Models/Items/ViewInteractiveModel.h"
#include "View-Models/Movie/MovieDetailViewModel.h"

namespace {

// Every counter the video page may change; the viewed flag only once the page has set it.
template <class Item>
void copyVideoInto(Item& item, const ViewInteractiveModel& counters) {
    copyCommonCounters(item, counters);
    item.limitViewCount = counters.limitViewCount;
    item.viewCount = counters.viewCount;
    // An unset isRead leaves isView as it was, so a row already marked as viewed does not lose its
    // mark.
    if (counters.isRead) item.isView = counters.isRead;
}

}  // namespace

void MovieListViewController::viewDidAppear(bool animated) {
    StudyListViewController::viewDidAppear(animated);
    reappear();
}

void MovieListViewController::configureCell(UITableViewCell& cell, const NSIndexPath& indexPath,
                                            const Value& object) {
    StudyListViewController::configureCell(cell, indexPath, object);
    if (auto* row = dynamic_cast<ListUniversalTableViewCell*>(&cell))
        row->setVideoInfo(movieViewModel()->videoDetailDic());
}

void MovieListViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    Value item = itemAt(viewModel()->dataSource.get(), indexPath);
    auto video = MovieDetailModel::withItem(item);
    // An item that gives no video model opens nothing, and the row is not remembered as opened.
    if (!video) return;
    rememberOpened(indexPath, item);
    auto page = create<MovieDetailViewModel>(
        viewModel()->services(),
        Value::Dictionary{{"movieDetailModel", video}, {"interactiveModel", Value(interactiveModel)}});
    // The page shares the row's picture when the video is shared; images never change.
    if (auto row = std::dynamic_pointer_cast<ListUniversalTableViewCell>(
            tableView()->cellForRowAtIndexPath(indexPath)))
        page->resourceImage = row->headImgView->image();
    pushLater(page);
}

bool MovieListViewController::copyCounters(const Value& item, const ViewInteractiveModel& counters) {
    if (auto video = item.objectAs<MovieListModel>()) {
        copyVideoInto(*video, counters);
        return true;
    }
    if (auto file = item.objectAs<DataWithNoBindModel>()) {
        copyVideoInto(*file, counters);
        return true;
    }
    // Neither type matched: nothing was written, and the caller learns it from the false.
    return false;
}
