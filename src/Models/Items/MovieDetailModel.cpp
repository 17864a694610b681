/*
 * Flattens a video row of one of three kinds into the model the video page plays from. withItem
 * tells two of them apart by casting and passes the row to ofClassRow or ofChannelFile, while
 * withChannelFile takes a row already typed and a channel named by its caller. The three paths
 * meet in fillCounters, which replaces absent counters with numbers.
 */
#include "Models/Items/MovieDetailModel.h"

#include "Categories/OptionalFieldText.h"
#include "Models/Items/DataWithNoBindModel.h"
#include "Models/Items/MovieListModel.h"
#include "Models/Items/SubscribeDetailModel.h"
#include "Utils/StudyValues.h"

namespace {

// A missing count takes part in the subtraction as 0.
int64_t viewsLeft(const std::optional<int64_t>& limit, const std::optional<int64_t>& used) {
    return limit.value_or(0) - used.value_or(0);
}

// Item is any row type with these optional counters, whatever its base class. An absent counter
// becomes 0, so a missing count and a real zero look alike afterwards.
template <class Item>
void fillCounters(MovieDetailModel& video, const Item& item) {
    video.viewCount = item.viewCount.value_or(0);
    // Set for every row, even one without a limit: 10 allowed and 3 used leave 7, while no limit
    // and 3 used give -3, so the result can be below zero.
    video.lessViewCount = viewsLeft(item.limitViewCount, item.myViewCount);
    video.commentCount = item.commentedCount.value_or(0);
    video.collectCount = item.storedCount.value_or(0);
    video.praisedCount = item.praisedCount.value_or(0);
    video.hasPraised = item.hasPraised.value_or(0);
    video.hasStored = item.hasStored.value_or(0);
}

// The row's classcode fills both subscribCode and classCode, and its videoId both videoId and
// fileId, so either field of a pair finds the same value on a class video.
std::shared_ptr<MovieDetailModel> ofClassRow(const MovieListModel& row) {
    auto video = std::make_shared<MovieDetailModel>();
    video->videoId = fieldText(row.videoId);
    video->videoName = fieldText(row.videoName);
    video->videoUrl = fieldText(row.videoUrl);
    video->attribute = fieldText(row.attribute);
    fillCounters(*video, row);
    video->keyColor = fieldText(row.keyColor);
    video->keyWord = fieldText(row.keyWord);
    video->itemClassName = fieldText(row.classname);
    video->subscribCode = fieldText(row.classcode);
    video->classVideoId = fieldText(row.classVideoId);
    video->classCode = fieldText(row.classcode);
    video->fileId = fieldText(row.videoId);
    return video;
}

// A followed channel's file: the channel's code and record, never a class.
std::shared_ptr<MovieDetailModel> ofChannelFile(const DataWithNoBindModel& file) {
    auto video = std::make_shared<MovieDetailModel>();
    video->videoId = fieldDecimal(file.fileId);
    video->videoName = fieldText(file.fileName);
    video->videoUrl = fieldText(file.fileUrl);
    video->attribute = "subscription";
    fillCounters(*video, file);
    video->keyColor = fieldDecimal(file.keyColor);
    video->keyWord = fieldText(file.keyWord);
    video->itemClassName = fieldText(file.name);
    video->subscribCode = fieldText(file.subscribCode);
    video->classVideoId = fieldDecimal(file.subScriberFileId);
    return video;
}

}  // namespace

std::shared_ptr<MovieDetailModel> MovieDetailModel::withItem(const Value& item) {
    if (auto row = item.objectAs<MovieListModel>()) return ofClassRow(*row);
    // A file of another type, or one whose fileType is absent, falls through to the null result,
    // so the caller has to check for it.
    if (auto file = item.objectAs<DataWithNoBindModel>();
        file && file->fileType == StudyValues::kVideoFileType)
        return ofChannelFile(*file);
    return nullptr;
}

// The channel's code and name come from the caller, not from the file's own subscribeCode or
// itemClassName. As in ofChannelFile, classCode and fileId stay empty.
std::shared_ptr<MovieDetailModel> MovieDetailModel::withChannelFile(const SubscribeDetailModel& file,
                                                                    const std::string& channelCode,
                                                                    const std::string& channelName) {
    auto video = std::make_shared<MovieDetailModel>();
    video->videoId = fieldDecimal(file.fileId);
    video->attribute = "subscription";
    video->videoName = fieldText(file.fileName);
    fillCounters(*video, file);
    video->itemClassName = channelName;
    video->subscribCode = channelCode;
    video->videoUrl = fieldText(file.fileUrl);
    video->keyColor = fieldDecimal(file.keyColor);
    video->keyWord = fieldText(file.keyWord);
    video->classVideoId = fieldDecimal(file.subScriberFileId);
    return video;
}
