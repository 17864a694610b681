#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Models/Items/FileItemModel.h"

// One file of a followed subscription channel as the subscribed-file list gives it. Never stored.
class DataWithNoBindModel : public FileItemModel {
public:
    static const JsonModelMapping& mapping();

    std::optional<int64_t> subScriberFileId;
    std::optional<std::string> fileUrl;
    std::optional<std::string> resourcePreviewUrl;
    std::optional<std::string> shareTime;
    std::optional<std::string> subject;
    // The publishing channel and its badge.
    std::optional<std::string> subscribCode, name;
    std::optional<int64_t> keyColor;
    std::optional<std::string> keyWord;

    std::string className() const override { return "DataWithNoBindModel"; }
};
