/*
 * Lists favourites page by page and sends each tap to a test, video, audio or document page. A tap
 * remembers the row's path and favourite, and outside tests also makes a counters object that the
 * opened page shares. When the screen appears again, writeBackOpened copies those counters into
 * the row or drops it. A swipe takes the other way to dropFavourite, through a request and its
 * reply. Both removals match the favourite by pointer, because positions can shift in the
 * meantime.
 */
#include "Controllers/MyCollection/MyCollectionViewController.h"

#include "Controllers/MyCollection/MyCollectionOpeners.h"
#include "Models/StudyFileAddresses.h"
#include "Models/StudyFileKind.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Utils/StudyValues.h"
#include "View-Models/Data/DataDetailViewModel.h"
#include "View-Models/Movie/AudioViewModel.h"
#include "View-Models/Movie/MovieDetailViewModel.h"
#include "Views/MyCollectionTableViewCell.h"
#include "Views/TestingTableViewCell.h"

namespace {

// The result is null when the path holds no favourite, and callers test for that.
std::shared_ptr<MyFileStore> favouriteAt(const std::optional<KAVOSections>& sections,
                                         const NSIndexPath& path) {
    return itemAt(sections, path).objectAs<MyFileStore>();
}

// The favourite's kind as the removal names it; nothing for a kind the service does not know.
std::string removalFileType(const std::optional<int64_t>& fileType) {
    // A type of 2 gives "2"; 0, 4 or a missing type gives "".
    if (fileType && *fileType >= 1 && *fileType <= 3) return std::to_string(*fileType);
    return "";
}

// Works for page models that have these members by name, without a common base. The resource id is
// left to openFile.
template <class Page>
void nameFile(Page& page, const MyFileStore& favourite) {
    page.title.set(favourite.fileName.value_or(""));
    page.resourceUrl = MyCollectionOpeners::fileURLOf(favourite);
    page.attribute = favourite.attribute.value_or("");
    page.classCode = favourite.classCode.value_or("");
    page.resourceExtension = favourite.fileExt.value_or("");
    page.itemClassName = MyCollectionOpeners::classNameOf(favourite);
}

}  // namespace

MyCollectionViewController::MyCollectionViewController(std::shared_ptr<MyCollectionViewModel> viewModel)
    : PagedSearchListViewController(viewModel, "暂无收藏", false) {
    // The page number has to be in the request model before it is sent. The base pages on through
    // the same field, by way of pageIndex().
    viewModel->requestModel->pageindex = "1";
    viewModel->requestDataCommand->execute(viewModel->requestModel);
}

void MyCollectionViewController::viewDidLoad() {
    PagedSearchListViewController::viewDidLoad();
    auto table = tableView();
    table->registerClass<MyCollectionTableViewCell>(MyCollectionTableViewCell::kReuseIdentifier);
    table->registerClass<TestingTableViewCell>(TestingTableViewCell::kReuseIdentifier);
}

void MyCollectionViewController::viewWillAppear(bool animated) {
    PagedSearchListViewController::viewWillAppear(animated);
    // This also runs on the first appearance, when no row has been opened and nothing is written.
    writeBackOpened();
}

std::shared_ptr<UITableViewCell> MyCollectionViewController::tableViewDequeueReusableCellWithIdentifier(
    UITableView& tableView, const std::string&, const NSIndexPath& indexPath) {
    auto favourite = favouriteAt(viewModel()->dataSource.get(), indexPath);
    // A favourite without a type compares unequal here and gets the ordinary card.
    bool test = favourite && favourite->fileType == StudyValues::kTestFileType;
    return tableView.dequeueReusableCellWithIdentifier(
        test ? TestingTableViewCell::kReuseIdentifier : MyCollectionTableViewCell::kReuseIdentifier,
        indexPath);
}

void MyCollectionViewController::configureCell(UITableViewCell& cell, const NSIndexPath&,
                                               const Value& object) {
    cell.setSelectionStyle(UITableViewCellSelectionStyle::None);
    auto favourite = object.objectAs<MyFileStore>();
    if (!favourite) return;
    // The cell's class was chosen from the file type when it was dequeued, so asking the cell
    // keeps both steps in agreement.
    if (auto* testRow = dynamic_cast<TestingTableViewCell*>(&cell)) {
        testRow->bindModel(object);
        return;
    }
    auto* row = dynamic_cast<MyCollectionTableViewCell*>(&cell);
    if (!row) return;
    row->setMyFileStore(favourite);
    if (favourite->fileType == StudyValues::kVideoFileType)
        row->setVideoInfo(Value(collectionViewModel()->videoDetailDic));
}

CGFloat MyCollectionViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return kRowHeight;
}

void MyCollectionViewController::tableViewDidSelectRowAtIndexPath(UITableView&,
                                                                  const NSIndexPath& indexPath) {
    auto favourite = favouriteAt(viewModel()->dataSource.get(), indexPath);
    if (!favourite) return;
    // Path and favourite are kept together: the path finds the row again, and the favourite proves
    // it is still the same one.
    currentIndexPath = indexPath;
    openedFavourite = favourite;
    if (favourite->fileType == StudyValues::kTestFileType) {
        openTest(favourite);
        return;
    }
    // Made before the page, because openVideo and openFile hand over this very object and
    // writeBackOpened later reads what the page left in it.
    interactiveModel = ViewInteractiveModel::initWithObject(favourite);
    if (favourite->fileType == StudyValues::kVideoFileType) {
        openVideo(indexPath, favourite);
        return;
    }
    openFile(favourite);
}

void MyCollectionViewController::openTest(const std::shared_ptr<MyFileStore>& favourite) {
    // Drops the counters of a favourite opened earlier; otherwise coming back from the test could
    // write them into the test's row.
    interactiveModel.reset();
    testOpener.openOver(*this, &MyCollectionViewController::openedFavourite,
                        MyCollectionOpeners::openedTestOf(*favourite), collectionViewModel()->classNo);
}

void MyCollectionViewController::openVideo(const NSIndexPath& indexPath,
                                           const std::shared_ptr<MyFileStore>& favourite) {
    auto video = MyCollectionOpeners::movieDetailModelOf(*favourite);
    auto page = create<MovieDetailViewModel>(
        viewModel()->services(),
        Value::Dictionary{{"movieDetailModel", Value(std::static_pointer_cast<Object>(video))},
                          {"interactiveModel", Value(std::static_pointer_cast<Object>(interactiveModel))}});
    page->from = favourite->attribute.value_or("");
    // The row lends the page its image and cc_id. A row that is off screen has no cell, and the
    // page then opens without them.
    if (auto row = std::dynamic_pointer_cast<MyCollectionTableViewCell>(
            tableView()->cellForRowAtIndexPath(indexPath))) {
        page->videoId = row->cc_id();
        page->resourceImage = row->titleImageView->image();
    }
    page->itemClassName = video->itemClassName;
    pushLater(page);
}

void MyCollectionViewController::openFile(const std::shared_ptr<MyFileStore>& favourite) {
    // Audio and document pages take the same parameters, so these are built once, before the kind
    // is known.
    Value params =
        Value::Dictionary{{"dataListModel", Value(std::static_pointer_cast<Object>(favourite))},
                          {"interactiveModel", Value(std::static_pointer_cast<Object>(interactiveModel))}};
    auto services = viewModel()->services();
    // The favourite keeps its id as text, while the page models take a number.
    int64_t resourceId = Value(favourite->fileId.value_or("")).integer();
    if (isAudioExtension(favourite->fileExt.value_or(""))) {
        auto audio = create<AudioViewModel>(services, params);
        nameFile(*audio, *favourite);
        audio->resourceId = resourceId;
        pushLater(audio);
        return;
    }
    auto document = create<DataDetailViewModel>(services, params);
    nameFile(*document, *favourite);
    document->resourceId = resourceId;
    // Only the document page gets a preview address, built from the id's text form.
    document->resourcePreviewUrl = StudyFileAddresses::previewURL(favourite->fileId.value_or(""));
    pushLater(document);
}

void MyCollectionViewController::tableViewCommitEditingStyle(UITableView&,
                                                             UITableViewCellEditingStyle editingStyle,
                                                             const NSIndexPath& indexPath) {
    if (editingStyle != UITableViewCellEditingStyle::Delete) return;
    auto favourite = favouriteAt(viewModel()->dataSource.get(), indexPath);
    if (!favourite) return;
    auto model = collectionViewModel();
    // A reference to the view model's one request object, so each removal overwrites the fields of
    // the one before.
    auto& request = *model->collectRequestModel;
    request.code = favourite->classCode.value_or("");
    request.from = favourite->attribute.value_or("");
    request.fileId = favourite->fileId.value_or("");
    request.fileType = removalFileType(favourite->fileType);
    request.method = 0;
    // The reply may come after the screen has gone, hence the weak pointer. The favourite itself
    // is captured instead of the index path, since rows may have moved by then.
    std::weak_ptr<MyCollectionViewController> weak =
        std::static_pointer_cast<MyCollectionViewController>(shared_from_this());
    // Only a removal the school has made takes the row away; otherwise it stays as it was.
    model->collectCommand->execute(model->collectRequestModel)
        .subscribeNext([weak, favourite](const Value& reply) {
            auto self = weak.lock();
            if (self && reply["isSuccess"].string() == "1") self->dropFavourite(favourite);
        });
}

void MyCollectionViewController::dropFavourite(const std::shared_ptr<MyFileStore>& favourite) {
    auto model = collectionViewModel();
    // Recorded before the list is looked at, so the removal is remembered even when there is no
    // data source.
    model->deleteArr.push_back(favourite);
    auto sections = model->dataSource.get();
    if (!sections) return;
    // A favourite is the first item of its own section, so the whole section goes: [[a], [b], [c]]
    // without b becomes [[a], [c]]. This edits a copy, and the set below puts it in place.
    std::erase_if(*sections, [&](const std::vector<Value>& section) {
        return !section.empty() && section[0].objectAs<MyFileStore>() == favourite;
    });
    model->dataSource.set(std::move(sections));
}

// A page may have arrived while the favourite was open: the counters go back only into the row
// that still holds the opened favourite.
void MyCollectionViewController::writeBackOpened() {
    if (!currentIndexPath) return;
    NSIndexPath path = *currentIndexPath;
    // Cleared at once, so that appearing again without a new tap writes nothing.
    currentIndexPath.reset();
    auto favourite = favouriteAt(viewModel()->dataSource.get(), path);
    // After a test tap there may be no counters. A different favourite at the path means the list
    // has changed, and writing would give it another one's numbers.
    if (!interactiveModel || !favourite || favourite != openedFavourite) return;
    const ViewInteractiveModel& counters = *interactiveModel;
    favourite->commentedCount = counters.commentCount;
    favourite->storedCount = counters.collectCount;
    favourite->praiseCount = counters.praisedCount;
    favourite->hasStored = counters.hasStored;
    favourite->hasPraised = counters.hasPraised;
    // Written only when set, so a favourite already marked as viewed is not reset by a page that
    // reports nothing.
    if (counters.isRead) favourite->isView = counters.isRead;
    favourite->viewCount = counters.viewCount;
    // A missing flag counts as not stored. The return matters: once the row is dropped, the path
    // may point at the next favourite or past the end, and must not be reloaded.
    if (favourite->hasStored.value_or(0) == 0) {
        dropFavourite(favourite);
        return;
    }
    if (auto table = tableView()) table->reloadRowsAtIndexPaths({path}, UITableViewRowAnimation::None);
}

void MyCollectionViewController::pushLater(const KAVOViewModelPtr& page) {
    // The push is queued on the main loop instead of being made inside the tap handler. The
    // closure holds the services and the page model, so neither depends on this screen staying
    // alive.
    dispatchMain([services = viewModel()->services(), page] { services->pushViewModel(page, true); });
}
