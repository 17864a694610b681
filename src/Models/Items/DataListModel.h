/*
 * Holds a row of the resource list on top of the common cached fields, each own field being
 * optional so that a missing value stays distinct from zero or an empty text.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Models/Items/CachedListItemModel.h"

// A class or subscription resource of the resource list, cached as a DataListRecord row.
class DataListModel : public CachedListItemModel {
public:
    static const JsonModelMapping& mapping();

    std::optional<std::string> resourceExtension;
    std::optional<std::string> resourceName;
    std::optional<std::string> resourcePreviewUrl;
    std::optional<std::string> resourceTypeName;
    std::optional<std::string> resourceUrl;
    std::optional<int64_t> resourceId, resourceType, sourceId;

    std::optional<int64_t> id;
    std::optional<int64_t> schoolId;
    // The key follows the member's spelling: `downLoadCount` is read from "DownLoadCount", so
    // renaming it changes the key.
    std::optional<int64_t> downLoadCount, viewCount;
    std::optional<int64_t> isRead;

    std::string className() const override { return "DataListModel"; }
};
