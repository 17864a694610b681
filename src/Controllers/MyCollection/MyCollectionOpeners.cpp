/*
 * Translates a stored favourite, whose fields may be missing, into the plain values that the
 * video, file and test pages take. The functions keep no state and leave the favourite unchanged;
 * classNameOf also supplies the class name inside the video model.
 */
#include "Controllers/MyCollection/MyCollectionOpeners.h"

#include "Categories/OptionalFieldText.h"
#include "Models/StudyFileAddresses.h"

namespace MyCollectionOpeners {

std::string classNameOf(const MyFileStore& favourite) {
    // An empty class name counts as none: "" with the channel "Maths" gives "Maths".
    std::string name = fieldText(favourite.itemClassName);
    return name.empty() ? fieldText(favourite.subscribedName) : name;
}

std::string fileURLOf(const MyFileStore& favourite) {
    return StudyFileAddresses::fileURL(fieldText(favourite.resourcePath), fieldText(favourite.systemName),
                                       fieldText(favourite.fileExt));
}

std::shared_ptr<MovieDetailModel> movieDetailModelOf(const MyFileStore& favourite) {
    auto video = std::make_shared<MovieDetailModel>();
    video->videoId = fieldText(favourite.fileId);
    video->attribute = fieldText(favourite.attribute);
    video->videoName = fieldText(favourite.fileName);
    // Missing counters and flags become 0, so the page can count on from them.
    video->viewCount = favourite.viewCount.value_or(0);
    video->commentCount = favourite.commentedCount.value_or(0);
    video->collectCount = favourite.storedCount.value_or(0);
    video->praisedCount = favourite.praiseCount.value_or(0);
    video->itemClassName = classNameOf(favourite);
    video->hasStored = favourite.hasStored.value_or(0);
    video->hasPraised = favourite.hasPraised.value_or(0);
    video->subscribCode = fieldText(favourite.subscriberCode);
    // Two ids are in play: the page's videoId is the favourite's fileId, while the web address is
    // built from the favourite's own videoId.
    video->videoUrl = StudyFileAddresses::videoWebURL(fieldText(favourite.videoId));
    video->keyColor = fieldText(favourite.keyColor);
    video->keyWord = fieldText(favourite.keyWord);
    video->classVideoId = fieldDecimal(favourite.subscribedFileId);
    return video;
}

OpenedTest openedTestOf(const MyFileStore& favourite) {
    // The values are matched by position, so their order must follow OpenedTest; fileId comes
    // before fileStoreId.
    return OpenedTest{favourite.endDate,
                      favourite.isView.value_or(0),
                      fieldText(favourite.fileId),
                      fieldDecimal(favourite.fileStoreId),
                      fieldText(favourite.attribute),
                      fieldText(favourite.classCode),
                      fieldText(favourite.fileName)};
}

}  // namespace MyCollectionOpeners
