#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Foundation/JsonModel.h"

// A class or channel video of the video list, built from a reply row or read back from its cached
// MovieListRecord row. Every build gives it the signed-in user as owner (`myId`), whatever the
// dictionary held. `imageUrl` and `ccId` come from the video's detail lookup and
// `requestTimeStamp` is the cache generation: none of the three is ever read from a reply.
class MovieListModel : public JsonModel {
public:
    static const JsonModelMapping& mapping();

    std::optional<std::string> myId;
    std::optional<std::string> attribute;
    std::optional<std::string> classcode;
    std::optional<std::string> classname;
    std::optional<std::string> createTime;
    std::optional<std::string> keyColor;
    std::optional<std::string> keyWord;
    std::optional<std::string> courseCode;
    std::optional<std::string> courseName;
    std::optional<std::string> videoUrl;
    std::optional<std::string> videoName;
    std::optional<std::string> subject;
    std::optional<std::string> videoId;
    std::optional<std::string> classVideoId;
    std::optional<int64_t> commentedCount;
    std::optional<int64_t> hasPraised;
    std::optional<int64_t> hasStored;
    std::optional<int64_t> id;
    std::optional<int64_t> isView;
    std::optional<int64_t> praisedCount;
    std::optional<int64_t> limitViewCount;
    std::optional<int64_t> myViewCount;
    std::optional<int64_t> outOfCount;
    std::optional<int64_t> schoolId;
    std::optional<int64_t> storedCount;
    std::optional<int64_t> viewCount;
    std::optional<std::string> imageUrl;
    std::optional<std::string> ccId;
    std::optional<std::string> requestTimeStamp;

    std::string className() const override { return "MovieListModel"; }

protected:
    void didBuild() override;
};
