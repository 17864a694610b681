#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Models/Items/FileItemModel.h"

// One file of a subscription account's page (a document, audio lesson, video or test), as the
// account's file list gives it. `subscribeCode` is never read from a reply: the page sets it.
class SubscribeDetailModel : public FileItemModel {
public:
    static const JsonModelMapping& mapping();

    std::optional<std::string> filePath, systemName;
    std::optional<std::string> fileUrl;
    std::optional<int64_t> subScriberFileId;
    std::optional<int64_t> sourceId;
    std::optional<std::string> classCode;
    // The reply's class name (`className` in the pages' terms; every object already answers
    // className()).
    std::optional<std::string> itemClassName;
    std::optional<std::string> shareTime;
    std::optional<int64_t> keyColor;
    std::optional<std::string> keyWord;
    std::optional<int64_t> schoolId;
    std::optional<std::string> lessonNo, subject, topic;
    std::optional<std::string> subscribeCode;

    std::string className() const override { return "SubscribeDetailModel"; }
};
