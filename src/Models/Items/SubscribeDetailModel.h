#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Foundation/JsonModel.h"

// One file of a subscription account's page (a document, audio lesson, video or test), as the
// account's file list gives it. `subscribeCode` is never read from a reply: the page sets it.
class SubscribeDetailModel : public JsonModel {
public:
    static const JsonModelMapping& mapping();

    std::optional<int64_t> id;
    std::optional<int64_t> fileId;
    std::optional<int64_t> fileType;
    std::optional<std::string> fileName;
    std::optional<std::string> extenName;
    std::optional<std::string> filePath;
    std::optional<std::string> systemName;
    std::optional<std::string> fileUrl;
    std::optional<int64_t> subScriberFileId;
    std::optional<int64_t> sourceId;
    std::optional<std::string> classCode;
    // The reply's class name (`className` in the pages' terms; every object already answers
    // className()).
    std::optional<std::string> itemClassName;
    std::optional<std::string> beginDate;
    std::optional<std::string> endDate;
    std::optional<std::string> shareTime;
    std::optional<int64_t> isView;
    std::optional<int64_t> viewCount;
    std::optional<int64_t> limitViewCount;
    std::optional<int64_t> myViewCount;
    std::optional<int64_t> commentedCount;
    std::optional<int64_t> storedCount;
    std::optional<int64_t> praisedCount;
    std::optional<int64_t> hasStored;
    std::optional<int64_t> hasPraised;
    std::optional<int64_t> downLoadCount;
    std::optional<int64_t> keyColor;
    std::optional<std::string> keyWord;
    std::optional<int64_t> schoolId;
    std::optional<std::string> lessonNo;
    std::optional<std::string> subject;
    std::optional<std::string> topic;
    std::optional<std::string> subscribeCode;

    std::string className() const override { return "SubscribeDetailModel"; }
};
