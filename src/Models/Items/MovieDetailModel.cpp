#include "Models/Items/MovieDetailModel.h"

#include "Models/Items/DataWithNoBindModel.h"
#include "Models/Items/MovieListModel.h"
#include "Models/Items/SubscribeDetailModel.h"
#include "Models/ModelFields.h"

namespace {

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
    video->videoId = textOrEmpty(row.videoId);
    video->videoName = textOrEmpty(row.videoName);
    video->videoUrl = textOrEmpty(row.videoUrl);
    video->attribute = textOrEmpty(row.attribute);
    fillCounters(*video, row);
    video->keyColor = textOrEmpty(row.keyColor);
    video->keyWord = textOrEmpty(row.keyWord);
    video->itemClassName = textOrEmpty(row.classname);
    video->subscribCode = textOrEmpty(row.classcode);
    video->classVideoId = textOrEmpty(row.classVideoId);
    video->classCode = textOrEmpty(row.classcode);
    video->fileId = textOrEmpty(row.videoId);
    return video;
}

// A followed channel's file: the channel's code and record, never a class.
std::shared_ptr<MovieDetailModel> ofChannelFile(const DataWithNoBindModel& file) {
    auto video = std::make_shared<MovieDetailModel>();
    video->videoId = decimalText(file.fileId);
    video->videoName = textOrEmpty(file.fileName);
    video->videoUrl = textOrEmpty(file.fileUrl);
    video->attribute = "subscription";
    fillCounters(*video, file);
    video->keyColor = decimalText(file.keyColor);
    video->keyWord = textOrEmpty(file.keyWord);
    video->itemClassName = textOrEmpty(file.name);
    video->subscribCode = textOrEmpty(file.subscribCode);
    video->classVideoId = decimalText(file.subScriberFileId);
    return video;
}

}  // namespace

std::shared_ptr<MovieDetailModel> MovieDetailModel::withItem(const Value& item) {
    if (auto row = item.objectAs<MovieListModel>()) return ofClassRow(*row);
    if (auto file = item.objectAs<DataWithNoBindModel>();
        file && file->fileType == DataWithNoBindModel::kVideoFileType)
        return ofChannelFile(*file);
    return nullptr;
}

std::shared_ptr<MovieDetailModel> MovieDetailModel::withChannelFile(const SubscribeDetailModel& file,
                                                                    const std::string& channelCode,
                                                                    const std::string& channelName) {
    auto video = std::make_shared<MovieDetailModel>();
    video->videoId = decimalText(file.fileId);
    video->attribute = "subscription";
    video->videoName = textOrEmpty(file.fileName);
    fillCounters(*video, file);
    video->itemClassName = channelName;
    video->subscribCode = channelCode;
    video->videoUrl = textOrEmpty(file.fileUrl);
    video->keyColor = decimalText(file.keyColor);
    video->keyWord = textOrEmpty(file.keyWord);
    video->classVideoId = decimalText(file.subScriberFileId);
    return video;
}
