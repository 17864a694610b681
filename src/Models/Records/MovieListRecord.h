#pragma once

#include <cstdint>
#include <string>

#include "Platform/CoreData/Entity.h"

// A cached row of the video list, in the generation `requestTimeStamp` of its owner `myId`.
class MovieListRecord : public Entity<MovieListRecord> {
public:
    static const EntityDescription& entityDescription();

    std::string myId;
    std::string attribute;
    std::string classcode;
    std::string classname;
    std::string createTime;
    std::string keyColor;
    std::string keyWord;
    std::string courseCode;
    std::string courseName;
    std::string videoUrl;
    std::string videoName;
    std::string subject;
    std::string videoId;
    std::string classVideoId;
    int64_t commentedCount = 0;
    int64_t hasPraised = 0;
    int64_t hasStored = 0;
    int64_t id = 0;
    int64_t isView = 0;
    int64_t praisedCount = 0;
    int64_t limitViewCount = 0;
    int64_t myViewCount = 0;
    int64_t outOfCount = 0;
    int64_t schoolId = 0;
    int64_t storedCount = 0;
    int64_t viewCount = 0;
    std::string imageUrl;
    std::string ccId;
    std::string requestTimeStamp;
};
