#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Models/Items/CachedListItemModel.h"

// A class or channel video of the video list, cached as a MovieListRecord row. `imageUrl` and
// `ccId` come from the video's detail lookup, never from a reply.
class MovieListModel : public CachedListItemModel {
public:
    static const JsonModelMapping& mapping();

    std::optional<std::string> videoId;
    std::optional<std::string> videoName;
    std::optional<std::string> videoUrl;
    std::optional<std::string> classVideoId;
    std::optional<std::string> courseCode, courseName;
    std::optional<std::string> imageUrl;
    std::optional<std::string> ccId;

    std::optional<int64_t> id;
    std::optional<int64_t> schoolId;
    std::optional<int64_t> viewCount, limitViewCount, myViewCount, outOfCount;
    std::optional<int64_t> isView;

    std::string className() const override { return "MovieListModel"; }
};
