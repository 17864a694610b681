#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Foundation/JsonModel.h"

// A class or subscription resource of the resource list, built from a reply row or read back from
// its cached DataListRecord row. Every build gives it the signed-in user as owner (`myId`),
// whatever the dictionary held; `requestTimeStamp` is the cache generation, never in replies.
class DataListModel : public JsonModel {
public:
    static const JsonModelMapping& mapping();

    std::optional<std::string> myId;
    std::optional<std::string> attribute;
    std::optional<std::string> classcode;
    std::optional<std::string> classname;
    std::optional<std::string> createTime;
    std::optional<std::string> keyColor;
    std::optional<std::string> keyWord;
    std::optional<std::string> resourceExtension;
    std::optional<std::string> resourceName;
    std::optional<std::string> resourcePreviewUrl;
    std::optional<std::string> resourceTypeName;
    std::optional<std::string> resourceUrl;
    std::optional<std::string> subject;
    std::optional<int64_t> commentedCount;
    std::optional<int64_t> downLoadCount;
    std::optional<int64_t> hasPraised;
    std::optional<int64_t> hasStored;
    std::optional<int64_t> id;
    std::optional<int64_t> isRead;
    std::optional<int64_t> praisedCount;
    std::optional<int64_t> resourceId;
    std::optional<int64_t> resourceType;
    std::optional<int64_t> schoolId;
    std::optional<int64_t> sourceId;
    std::optional<int64_t> storedCount;
    std::optional<int64_t> viewCount;
    std::optional<std::string> requestTimeStamp;

    std::string className() const override { return "DataListModel"; }

protected:
    void didBuild() override;
};
