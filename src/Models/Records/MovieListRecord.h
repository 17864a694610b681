#pragma once

#include <cstdint>
#include <string>

#include "Platform/CoreData/OwnedEntity.h"

// A cached row of the video list, in the generation `requestTimeStamp` of its owner `myId`.
class MovieListRecord : public OwnedEntity<MovieListRecord> {
public:
    static const EntityDescription& entityDescription();
    static constexpr const char* ownerAttribute = "myId";

    std::string myId;
    std::string requestTimeStamp;

    // The video at the course service: what the cache tells rows apart by.
    std::string videoId;
    std::string videoName, videoUrl;
    std::string classVideoId;
    // From the video's detail lookup.
    std::string imageUrl, ccId;
    int64_t id = 0;
    std::string attribute;
    std::string classcode, classname;
    std::string courseCode, courseName;
    std::string createTime;
    std::string keyColor, keyWord;
    std::string subject;
    int64_t schoolId = 0;
    int64_t isView = 0;
    int64_t viewCount = 0, limitViewCount = 0, myViewCount = 0, outOfCount = 0;
    int64_t commentedCount = 0, praisedCount = 0, storedCount = 0;
    int64_t hasPraised = 0, hasStored = 0;
};
