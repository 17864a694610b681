#include "Models/Items/DataWithNoBindModel.h"
#include "Models/Items/MovieDetailModel.h"
#include "Models/Items/MovieListModel.h"
#include "View-Models/BaseClass/KAVOViewModel.h"
#include "View-Models/Discuss/DiscussViewModel.h"
#include "View-Models/Movie/MovieDetailViewModel.h"

namespace {

std::shared_ptr<MovieDetailModel> videoOf(const MovieListModel& item) {
    auto video = std::make_shared<MovieDetailModel>();
    video->videoId = item.videoId;
    video->videoName = item.videoName;
    video->videoUrl = item.videoUrl;
    video->attribute = item.attribute;
    video->viewCount = item.viewCount;
    video->commentCount = item.commentedCount;
    video->collectCount = item.storedCount;
    video->praisedCount = item.praisedCount;
    video->keyColor = item.keyColor;
    video->itemClassName = item.subject;
    video->hasPraised = item.hasPraised;
    video->hasStored = item.hasStored;
    video->lessViewCount = item.limitViewCount - item.myViewCount;
    video->subscribCode = item.classcode;
    video->classCode = item.classcode;
    video->fileId = item.videoId;
    return video;
}

// A video of a subscription channel has no class.
std::shared_ptr<MovieDetailModel> videoOf(const DataWithNoBindModel& item) {
    auto video = std::make_shared<MovieDetailModel>();
    video->videoId = item.fileId ? std::to_string(*item.fileId) : "";
    video->videoName = item.fileName.value_or("");
    video->videoUrl = item.fileUrl.value_or("");
    video->attribute = "subscription";
    video->viewCount = item.viewCount.value_or(0);
    video->commentCount = item.commentedCount.value_or(0);
    video->collectCount = item.storedCount.value_or(0);
    video->praisedCount = item.praisedCount.value_or(0);
    video->keyColor = item.keyColor ? std::to_string(*item.keyColor) : "";
    video->keyWord = item.keyWord.value_or("");
    video->itemClassName = "";
    video->hasPraised = item.hasPraised.value_or(0);
    video->hasStored = item.hasStored.value_or(0);
    video->lessViewCount = item.limitViewCount.value_or(0) - item.myViewCount.value_or(0);
    video->classVideoId = item.subScriberFileId ? std::to_string(*item.subScriberFileId) : "";
    video->subscribCode = item.subscribCode.value_or("");
    return video;
}

}  // namespace

void KAVOViewModel::openDiscussion(const Value& input) {
    if (!input.isDictionary()) return;
    const Value& item = input["dataListModel"];
    std::shared_ptr<MovieDetailModel> video;
    if (auto movie = item.objectAs<MovieListModel>()) {
        video = videoOf(*movie);
    } else if (auto file = item.objectAs<DataWithNoBindModel>();
               file && file->fileType == DataWithNoBindModel::kVideoFileType) {
        video = videoOf(*file);
    }
    KAVOViewModelPtr page;
    if (video) {
        page = create<MovieDetailViewModel>(
            services_,
            Value::Dictionary{{"movieDetailModel", video}, {"interactiveModel", input["interactiveModel"]}});
    } else {
        page = create<DiscussViewModel>(services_, input);
    }
    // Keeps this view model alive until the push has been asked for.
    auto self = shared_from_this();
    dispatchMain([self, services = services_, page] { services->pushViewModel(page, true); });
}
