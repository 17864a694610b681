#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Foundation/JsonModel.h"

// One file of a followed subscription channel as the subscribed-file list gives it; `fileType`
// 1 document or audio, 2 video, 3 test. Never stored.
class DataWithNoBindModel : public JsonModel {
public:
    static constexpr int64_t kVideoFileType = 2;

    static const JsonModelMapping& mapping();

    std::optional<int64_t> id;
    std::optional<int64_t> subScriberFileId;
    std::optional<int64_t> isView;
    std::optional<int64_t> keyColor;
    std::optional<int64_t> viewCount;
    std::optional<int64_t> limitViewCount;
    std::optional<int64_t> myViewCount;
    std::optional<int64_t> downLoadCount;
    std::optional<int64_t> storedCount;
    std::optional<int64_t> commentedCount;
    std::optional<int64_t> praisedCount;
    std::optional<int64_t> hasStored;
    std::optional<int64_t> hasPraised;
    std::optional<std::string> fileName;
    // The underlying file: source id of comments, favourites and praise, and the video id.
    std::optional<int64_t> fileId;
    std::optional<int64_t> fileType;
    std::optional<std::string> extenName;
    std::optional<std::string> fileUrl;
    std::optional<std::string> keyWord;
    std::optional<std::string> shareTime;
    std::optional<std::string> beginDate;
    std::optional<std::string> endDate;
    std::optional<std::string> subscribCode;
    std::optional<std::string> name;
    std::optional<std::string> resourcePreviewUrl;
    std::optional<std::string> subject;

    std::string className() const override { return "DataWithNoBindModel"; }
};
