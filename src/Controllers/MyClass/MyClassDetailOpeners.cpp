/*
 * Turns a class material into the values its pages need: a file address, a video model or a test
 * description. Each function reads only the material and its arguments, and absent optional counts
 * become 0.
 */
#include "Controllers/MyClass/MyClassDetailOpeners.h"

#include "Categories/OptionalFieldText.h"
#include "Models/StudyFileAddresses.h"
#include "Utils/StudyValues.h"

namespace MyClassDetailOpeners {

std::string fileURLOf(const MyClassDetailModel& material) {
    return StudyFileAddresses::fileURL(fieldText(material.filePath), fieldText(material.systemName),
                                       fieldText(material.extenName));
}

std::shared_ptr<MovieDetailModel> movieDetailModelOf(const MyClassDetailModel& material,
                                                     const std::string& className) {
    auto video = std::make_shared<MovieDetailModel>();
    video->videoId = fieldDecimal(material.fileId);
    // Marks the video as coming from a class; openedTestOf passes the same source for tests.
    video->attribute = StudyValues::kClassSource;
    video->videoName = fieldText(material.fileName);
    video->viewCount = material.viewCount.value_or(0);
    video->commentCount = material.commentedCount.value_or(0);
    video->collectCount = material.storedCount.value_or(0);
    video->praisedCount = material.praisedCount.value_or(0);
    video->itemClassName = className;
    video->hasPraised = material.hasPraised.value_or(0);
    video->hasStored = material.hasStored.value_or(0);
    video->subscribCode = fieldText(material.classCode);
    // Two ids travel together: videoId comes from the material's fileId, this one from its
    // sourceId.
    video->classVideoId = fieldDecimal(material.sourceId);
    // The result is not clamped. A limit of 5 with 2 views used gives 3; a missing limit counts as
    // 0, so the same 2 views give -2.
    video->lessViewCount = material.limitViewCount.value_or(0) - material.myViewCount.value_or(0);
    return video;
}

OpenedTest openedTestOf(const MyClassDetailModel& material) {
    // The values are matched by position, so their order must follow OpenedTest. The end date is
    // passed on as it is, without a default.
    return OpenedTest{material.endDate,
                      material.isView.value_or(0),
                      fieldDecimal(material.fileId),
                      fieldDecimal(material.sourceId),
                      StudyValues::kClassSource,
                      fieldText(material.classCode),
                      fieldText(material.fileName)};
}

}  // namespace MyClassDetailOpeners
