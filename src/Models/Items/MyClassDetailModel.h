#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Models/Items/FileItemModel.h"

// One material of a class (a document, audio file, video or test), as the class's file list
// gives it. `fileType`, `fileId`, `limitViewCount` and `downLoadCount` are absent when sent as "".
class MyClassDetailModel : public FileItemModel {
public:
    static const JsonModelMapping& mapping();

    std::optional<int64_t> schoolId;
    std::optional<std::string> classCode;
    // The reply's lower-case "className" (every object already answers className()).
    std::optional<std::string> itemClassName;
    // The class's publication record of the material.
    std::optional<int64_t> sourceId;
    // The stored file on the file server.
    std::optional<std::string> filePath, systemName;
    std::optional<std::string> createTime;

    std::string className() const override { return "MyClassDetailModel"; }
};
