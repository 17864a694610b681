#include "Models/Items/MovieDetailModel.h"

#include "Models/Items/DataWithNoBindModel.h"
#include "Models/Items/MovieListModel.h"
#include "Models/Items/SubscribeDetailModel.h"

namespace {

constexpr int64_t kVideoFileType = 2;

std::string text(const std::optional<std::string>& value) {
    return value.value_or("");
}
std::string decimal(const std::optional<int64_t>& value) {
    return value ? std::to_string(*value) : "";
}

// A missing count takes part in the subtraction as 0.
int64_t viewsLeft(const std::optional<int64_t>& limit, const std::optional<int64_t>& used) {
    return limit.value_or(0) - used.value_or(0);
}

template <class Item>
void fillCounters(MovieDetailModel& video, const Item& item) {
    video.viewCount = item.viewCount.value_or(0);
    video.lessViewCount = viewsLeft(item.limitViewCount, item.myViewCount);
    video.commentCount = item.commentedCount.value_or(0);
    video.collectCount = item.storedCount.value_or(0);
    video.praisedCount = item.praisedCount.value_or(0);
    video.hasPraised = item.hasPraised.value_or(0);
    video.hasStored = item.hasStored.value_or(0);
}

std::shared_ptr<MovieDetailModel> ofClassRow(const MovieListModel& row) {
    auto video = std::make_shared<MovieDetailModel>();
    video->videoId = text(row.videoId);
    video->videoName = text(row.videoName);
    video->videoUrl = text(row.videoUrl);
    video->attribute = text(row.attribute);
    fillCounters(*video, row);
    video->keyColor = text(row.keyColor);
    video->keyWord = text(row.keyWord);
    video->itemClassName = text(row.classname);
    video->subscribCode = text(row.classcode);
    video->classVideoId = text(row.classVideoId);
    video->classCode = text(row.classcode);
    video->fileId = text(row.videoId);
    return video;
}

// A followed channel's file: the channel's code and record, never a class.
std::shared_ptr<MovieDetailModel> ofChannelFile(const DataWithNoBindModel& file) {
    auto video = std::make_shared<MovieDetailModel>();
    video->videoId = decimal(file.fileId);
    video->videoName = text(file.fileName);
    video->videoUrl = text(file.fileUrl);
    video->attribute = "subscription";
    fillCounters(*video, file);
    video->keyColor = decimal(file.keyColor);
    video->keyWord = text(file.keyWord);
    video->itemClassName = text(file.name);
    video->subscribCode = text(file.subscribCode);
    video->classVideoId = decimal(file.subScriberFileId);
    return video;
}

}  // namespace

std::shared_ptr<MovieDetailModel> MovieDetailModel::withItem(const Value& item) {
    if (auto row = item.objectAs<MovieListModel>()) return ofClassRow(*row);
    if (auto file = item.objectAs<DataWithNoBindModel>(); file && file->fileType == kVideoFileType)
        return ofChannelFile(*file);
    return nullptr;
}

std::shared_ptr<MovieDetailModel> MovieDetailModel::withChannelFile(const SubscribeDetailModel& file,
                                                                    const std::string& channelCode,
                                                                    const std::string& channelName) {
    auto video = std::make_shared<MovieDetailModel>();
    video->videoId = decimal(file.fileId);
    video->attribute = "subscription";
    video->videoName = text(file.fileName);
    fillCounters(*video, file);
    video->itemClassName = channelName;
    video->subscribCode = channelCode;
    video->videoUrl = text(file.fileUrl);
    video->keyColor = decimal(file.keyColor);
    video->keyWord = text(file.keyWord);
    video->classVideoId = decimal(file.subScriberFileId);
    return video;
}
