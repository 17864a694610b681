#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Foundation/JsonModel.h"

// One of the user's favourites (a document, video or test of a class or a channel), as the
// favourites reply lists it. Every build gives it the signed-in user as owner (`myId`).
class MyFileStore : public JsonModel {
public:
    static const JsonModelMapping& mapping();

    std::optional<std::string> myId;
    std::optional<std::string> attribute;
    std::optional<std::string> classCode;
    // The reply's class name (`className` in the pages' terms; every object already answers
    // className()).
    std::optional<std::string> itemClassName;
    std::optional<int64_t> commentedCount;
    std::optional<std::string> createdDate;
    std::optional<std::string> endDate;
    std::optional<int64_t> downLoadCount;
    std::optional<std::string> fileExt;
    std::optional<std::string> fileId;
    std::optional<std::string> fileName;
    std::optional<int64_t> fileStoreId;
    std::optional<int64_t> fileType;
    std::optional<std::string> keyColor;
    std::optional<std::string> keyWord;
    std::optional<int64_t> ratedCount;
    std::optional<std::string> resourcePath;
    std::optional<int64_t> schoolId;
    std::optional<int64_t> storedCount;
    std::optional<int64_t> praiseCount;
    std::optional<int64_t> subscribedFileId;
    std::optional<std::string> subscribedName;
    std::optional<std::string> subscriberCode;
    std::optional<std::string> systemName;
    std::optional<std::string> videoId;
    std::optional<int64_t> viewCount;
    std::optional<int64_t> isView;
    std::optional<int64_t> hasPraised;
    std::optional<int64_t> hasStored;

    std::string className() const override { return "MyFileStore"; }

protected:
    void didBuild() override;
};
