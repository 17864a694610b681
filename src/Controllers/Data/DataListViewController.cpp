/*
 * Turns a tapped row of the resource list into a pushed page. The row's item, which may be one of
 * two model types, is first reduced to one plain record. The file extension in that record then
 * picks the audio page or the document viewer, and the record fills the view model that is pushed.
 * Counters that come back are copied into the same two item types, so an item of another type
 * neither opens nor takes counters.
 */
#include "Controllers/Data/DataListViewController.h"

#include "Models/Items/DataListModel.h"
#include "Models/Items/DataWithNoBindModel.h"
#include "Models/Items/ViewInteractiveModel.h"
#include "Models/StudyFileKind.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Platform/UIKit/UIScreen.h"
#include "View-Models/Data/DataDetailViewModel.h"
#include "View-Models/Movie/AudioViewModel.h"
#include "Views/ListSearchHeader.h"

namespace {

// What an opener tells the viewer or the audio page about the file.
struct OpenedFile {
    std::string title;
    std::string resourceUrl;
    std::optional<int64_t> resourceId;
    std::string attribute;
    std::string classCode;
    std::string resourceExtension;
    std::string className;
    std::string resourcePreviewUrl;
};

// Missing text becomes an empty string, but a missing id stays missing, so that each page can
// decide what to do without one. An item of another type gives no record, which the tap handler
// takes as nothing to open.
std::optional<OpenedFile> openedFileOf(const Value& item) {
    if (auto r = item.objectAs<DataListModel>()) {
        return OpenedFile{r->resourceName.value_or(""),
                          r->resourceUrl.value_or(""),
                          r->resourceId,
                          r->attribute.value_or(""),
                          r->classcode.value_or(""),
                          r->resourceExtension.value_or(""),
                          r->classname.value_or(""),
                          r->resourcePreviewUrl.value_or("")};
    }
    // The attribute is a fixed word here; it is not read from the item.
    if (auto f = item.objectAs<DataWithNoBindModel>()) {
        return OpenedFile{
            f->fileName.value_or(""), f->fileUrl.value_or(""),           f->fileId,
            "subscription",           f->subscribCode.value_or(""),      f->extenName.value_or(""),
            f->name.value_or(""),     f->resourcePreviewUrl.value_or("")};
    }
    return std::nullopt;
}

// Sets what both page view models share. The id is left to the caller because the audio page takes
// a plain number and the viewer an optional one.
template <class Page>
void fill(Page& page, const OpenedFile& file) {
    page.title.set(file.title);
    page.resourceUrl = file.resourceUrl;
    page.attribute = file.attribute;
    page.classCode = file.classCode;
    page.resourceExtension = file.resourceExtension;
    page.itemClassName = file.className;
}

// The member pointer names the read flag, which is isRead in one model and isView in the other. A
// zero or missing isRead is not copied by this step: an item at 1 that meets a counter of 0 stays
// at 1.
template <class Item>
void copyInto(Item& item, const ViewInteractiveModel& counters, std::optional<int64_t> Item::*readFlag) {
    copyCommonCounters(item, counters);
    if (counters.isRead.value_or(0) != 0) item.*readFlag = counters.isRead;
}

}  // namespace

void DataListViewController::viewWillAppear(bool animated) {
    StudyListViewController::viewWillAppear(animated);
    if (auto navigation = navigationController()) navigation->navigationBar()->setTranslucent(true);
    reappear();
}

CGRect DataListViewController::searchHeaderFrame() const {
    return CGRectMake(9, 0, UIScreen::mainScreen().bounds().size.width - 18, ListSearchHeader::kHeight);
}

void DataListViewController::tableViewDidSelectRowAtIndexPath(UITableView& table,
                                                              const NSIndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    Value item = itemAt(viewModel()->dataSource.get(), indexPath);
    auto file = openedFileOf(item);
    if (!file) return;
    // Comes after the check above, so a row that cannot be opened is not remembered.
    rememberOpened(indexPath, item);
    Value params = Value::Dictionary{{"dataListModel", item}, {"interactiveModel", Value(interactiveModel)}};
    auto services = viewModel()->services();
    if (isAudioExtension(file->resourceExtension)) {
        auto audio = create<AudioViewModel>(services, params);
        fill(*audio, *file);
        // An item without an id reaches the audio page as id 0.
        audio->resourceId = file->resourceId.value_or(0);
        pushLater(audio);
        return;
    }
    auto detail = create<DataDetailViewModel>(services, params);
    fill(*detail, *file);
    detail->resourceId = file->resourceId;
    detail->resourcePreviewUrl = file->resourcePreviewUrl;
    pushLater(detail);
}

// The result tells the caller whether the item was of a type that can take counters.
bool DataListViewController::copyCounters(const Value& item, const ViewInteractiveModel& counters) {
    if (auto resource = item.objectAs<DataListModel>()) {
        copyInto(*resource, counters, &DataListModel::isRead);
        return true;
    }
    if (auto file = item.objectAs<DataWithNoBindModel>()) {
        copyInto<DataWithNoBindModel>(*file, counters, &DataWithNoBindModel::isView);
        return true;
    }
    return false;
}
