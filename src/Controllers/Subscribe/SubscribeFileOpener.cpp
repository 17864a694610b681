/*
 * Turns a file listed on a channel's page into the view model of the page that shows it.
 * channelFilePage picks a builder by the file's kind; the builder creates its view model through
 * the shared services with the file and the counters as parameters, then fills in the fields one
 * by one. Tests get no page here: the caller receives null and uses channelTestOf, which packs the
 * test's fields for opening by state. Missing names, paths and extensions become empty text, so an
 * incomplete file still gets a page.
 */
#include "Controllers/Subscribe/SubscribeFileOpener.h"

#include "Categories/OptionalFieldText.h"
#include "Models/Items/MovieDetailModel.h"
#include "Models/Items/ViewInteractiveModel.h"
#include "Models/StudyFileAddresses.h"
#include "View-Models/Data/DataDetailViewModel.h"
#include "View-Models/Movie/AudioViewModel.h"
#include "View-Models/Movie/MovieDetailViewModel.h"
#include "Views/ListUniversalTableViewCell.h"

namespace {

// Goes to the video page as `from`, to the audio and document pages as `attribute`, and into a
// test's OpenedTest, so one constant keeps the four in step.
constexpr const char* kChannelItem = "subscription";

std::string fileURLOf(const SubscribeDetailModel& file) {
    return StudyFileAddresses::fileURL(file.filePath.value_or(""), file.systemName.value_or(""),
                                       file.extenName.value_or(""));
}

// Used by the audio and document pages. The video page has its own parameters, because it takes a
// MovieDetailModel under "movieDetailModel" instead of the channel file.
Value pageParameters(const std::shared_ptr<SubscribeDetailModel>& file,
                     const std::shared_ptr<ViewInteractiveModel>& counters) {
    return Value::Dictionary{{"dataListModel", Value(file)}, {"interactiveModel", Value(counters)}};
}

KAVOViewModelPtr videoPage(const KAVOViewModelServicesPtr& services,
                           const std::shared_ptr<SubscribeDetailModel>& file, const FileChannel& channel,
                           const std::shared_ptr<ViewInteractiveModel>& counters,
                           const ListUniversalTableViewCell* row) {
    // The channel file is converted first, with the channel's code and name added, and
    // itemClassName is later read back from the converted model.
    auto video = MovieDetailModel::withChannelFile(*file, channel.code, channel.name);
    auto page = create<MovieDetailViewModel>(
        services, Value::Dictionary{{"movieDetailModel", video}, {"interactiveModel", Value(counters)}});
    page->from = kChannelItem;
    // A null row is allowed: the page is still returned, with videoId and resourceImage as its
    // creation left them.
    if (row) {
        page->videoId = row->cc_id;
        // Images never change, so the page may share the row's.
        page->resourceImage = row->headImgView->image();
    }
    page->itemClassName = video->itemClassName;
    return page;
}

KAVOViewModelPtr audioPage(const KAVOViewModelServicesPtr& services,
                           const std::shared_ptr<SubscribeDetailModel>& file, const FileChannel& channel,
                           const std::shared_ptr<ViewInteractiveModel>& counters) {
    auto page = create<AudioViewModel>(services, pageParameters(file, counters));
    page->title.set(file->fileName.value_or(""));
    // A file without an id gets 0 here, while the document page takes the optional as it is.
    page->resourceId = file->fileId.value_or(0);
    page->attribute = kChannelItem;
    page->itemClassName = channel.name;
    page->resourceExtension = file->extenName.value_or("");
    page->classCode = channel.code;
    page->resourceUrl = fileURLOf(*file);
    return page;
}

KAVOViewModelPtr documentPage(const KAVOViewModelServicesPtr& services,
                              const std::shared_ptr<SubscribeDetailModel>& file, const FileChannel& channel,
                              const std::shared_ptr<ViewInteractiveModel>& counters) {
    auto page = create<DataDetailViewModel>(services, pageParameters(file, counters));
    page->resourceUrl = fileURLOf(*file);
    page->title.set(file->fileName.value_or(""));
    page->resourceId = file->fileId;
    page->attribute = kChannelItem;
    page->classCode = channel.code;
    page->itemClassName = channel.name;
    page->resourceExtension = file->extenName.value_or("");
    // The preview address is built from the id's decimal text, unlike resourceUrl, which is built
    // from the path, system name and extension.
    page->resourcePreviewUrl = StudyFileAddresses::previewURL(fieldDecimal(file->fileId));
    return page;
}

}  // namespace

KAVOViewModelPtr channelFilePage(const KAVOViewModelServicesPtr& services,
                                 const std::shared_ptr<SubscribeDetailModel>& file,
                                 const FileChannel& channel,
                                 const std::shared_ptr<ViewInteractiveModel>& counters,
                                 const ListUniversalTableViewCell* row) {
    // The kind depends on the file type and the extension together. `row` is passed on only for a
    // video, so it has no effect for the other kinds.
    switch (studyFileKindOf(file->fileType, file->extenName.value_or(""))) {
        case StudyFileKind::Test:
            return nullptr;
        case StudyFileKind::Video:
            return videoPage(services, file, channel, counters, row);
        case StudyFileKind::Audio:
            return audioPage(services, file, channel, counters);
        case StudyFileKind::Document:
            return documentPage(services, file, channel, counters);
    }
    // Reached only for a value outside the kinds above. Leaving out a default case lets compilers
    // that check enum switches report a newly added kind.
    return nullptr;
}

// The values are positional, so their order must follow OpenedTest's fields. A missing isView
// counts as 0, while endDate is passed on unchanged, set or not. The class code comes from the
// file itself, not from a FileChannel as on the other pages.
OpenedTest channelTestOf(const SubscribeDetailModel& file) {
    return OpenedTest{
        file.endDate, file.isView.value_or(0),     fieldDecimal(file.fileId), fieldDecimal(file.sourceId),
        kChannelItem, file.classCode.value_or(""), file.fileName.value_or("")};
}
