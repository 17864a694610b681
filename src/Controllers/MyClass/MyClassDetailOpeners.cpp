#include "Controllers/MyClass/MyClassDetailOpeners.h"

#include "Models/StudyFileAddresses.h"

namespace {

constexpr const char* kClass = "class";

std::string text(const std::optional<std::string>& value) {
    return value.value_or("");
}
std::string decimal(const std::optional<int64_t>& value) {
    return value ? std::to_string(*value) : "";
}

}  // namespace

namespace MyClassDetailOpeners {

std::string fileURLOf(const MyClassDetailModel& material) {
    return StudyFileAddresses::fileURL(text(material.filePath), text(material.systemName),
                                       text(material.extenName));
}

std::shared_ptr<MovieDetailModel> movieDetailModelOf(const MyClassDetailModel& material,
                                                     const std::string& className) {
    auto video = std::make_shared<MovieDetailModel>();
    video->videoId = decimal(material.fileId);
    video->attribute = kClass;
    video->videoName = text(material.fileName);
    video->viewCount = material.viewCount.value_or(0);
    video->commentCount = material.commentedCount.value_or(0);
    video->collectCount = material.storedCount.value_or(0);
    video->praisedCount = material.praisedCount.value_or(0);
    video->itemClassName = className;
    video->hasPraised = material.hasPraised.value_or(0);
    video->hasStored = material.hasStored.value_or(0);
    video->subscribCode = text(material.classCode);
    video->classVideoId = decimal(material.sourceId);
    video->lessViewCount = material.limitViewCount.value_or(0) - material.myViewCount.value_or(0);
    return video;
}

OpenedTest openedTestOf(const MyClassDetailModel& material) {
    return OpenedTest{
        material.endDate, material.isView.value_or(0), decimal(material.fileId), decimal(material.sourceId),
        kClass,           text(material.classCode),    text(material.fileName)};
}

}  // namespace MyClassDetailOpeners
