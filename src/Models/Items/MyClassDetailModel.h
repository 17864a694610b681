#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Foundation/JsonModel.h"

// One material of a class (a document, audio file, video or test), as the class's file list
// gives it, with the signed-in student's state on it. Lives in memory only; the rows and the
// pages they open share the object and may change its counters in place.
class MyClassDetailModel : public JsonModel {
public:
    static const JsonModelMapping& mapping();

    std::optional<int64_t> id;
    std::optional<int64_t> schoolId;
    std::optional<std::string> classCode;
    // The reply's lower-case "className" (every object already answers className()).
    std::optional<std::string> itemClassName;
    // 1 a file (document or audio), 2 a video, 3 a test; absent when sent as "".
    std::optional<int64_t> fileType;
    std::optional<int64_t> fileId;
    std::optional<int64_t> sourceId;
    std::optional<std::string> fileName;
    std::optional<std::string> extenName;
    std::optional<std::string> filePath;
    std::optional<std::string> systemName;
    std::optional<int64_t> isView;
    std::optional<int64_t> viewCount;
    std::optional<int64_t> limitViewCount;
    std::optional<int64_t> myViewCount;
    std::optional<int64_t> downLoadCount;
    std::optional<int64_t> storedCount;
    std::optional<int64_t> commentedCount;
    std::optional<int64_t> praisedCount;
    std::optional<int64_t> hasStored;
    std::optional<int64_t> hasPraised;
    std::optional<std::string> createTime;
    std::optional<std::string> beginDate;
    // Absent for a test without a deadline.
    std::optional<std::string> endDate;

    std::string className() const override { return "MyClassDetailModel"; }
};
