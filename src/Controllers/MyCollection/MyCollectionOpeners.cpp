#include "Controllers/MyCollection/MyCollectionOpeners.h"

#include "Models/StudyFileAddresses.h"

namespace {

std::string text(const std::optional<std::string>& value) {
    return value.value_or("");
}
std::string decimal(const std::optional<int64_t>& value) {
    return value ? std::to_string(*value) : "";
}

}  // namespace

namespace MyCollectionOpeners {

std::string classNameOf(const MyFileStore& favourite) {
    std::string name = text(favourite.itemClassName);
    return name.empty() ? text(favourite.subscribedName) : name;
}

std::string fileURLOf(const MyFileStore& favourite) {
    return StudyFileAddresses::fileURL(text(favourite.resourcePath), text(favourite.systemName),
                                       text(favourite.fileExt));
}

std::shared_ptr<MovieDetailModel> movieDetailModelOf(const MyFileStore& favourite) {
    auto video = std::make_shared<MovieDetailModel>();
    video->videoId = text(favourite.fileId);
    video->attribute = text(favourite.attribute);
    video->videoName = text(favourite.fileName);
    video->viewCount = favourite.viewCount.value_or(0);
    video->commentCount = favourite.commentedCount.value_or(0);
    video->collectCount = favourite.storedCount.value_or(0);
    video->praisedCount = favourite.praiseCount.value_or(0);
    video->itemClassName = classNameOf(favourite);
    video->hasStored = favourite.hasStored.value_or(0);
    video->hasPraised = favourite.hasPraised.value_or(0);
    video->subscribCode = text(favourite.subscriberCode);
    video->videoUrl = StudyFileAddresses::videoWebURL(text(favourite.videoId));
    video->keyColor = text(favourite.keyColor);
    video->keyWord = text(favourite.keyWord);
    video->classVideoId = decimal(favourite.subscribedFileId);
    return video;
}

OpenedTest openedTestOf(const MyFileStore& favourite) {
    return OpenedTest{favourite.endDate,         favourite.isView.value_or(0),
                      text(favourite.fileId),    decimal(favourite.fileStoreId),
                      text(favourite.attribute), text(favourite.classCode),
                      text(favourite.fileName)};
}

}  // namespace MyCollectionOpeners
