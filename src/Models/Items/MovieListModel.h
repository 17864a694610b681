#pragma once

#include <cstdint>
#include <string>

#include "Platform/Foundation/Object.h"

// A class or subscription video of the video list.
class MovieListModel : public Object {
public:
    std::string videoId;
    std::string videoName;
    std::string videoUrl;
    std::string attribute;
    std::string keyColor;
    std::string keyWord;
    std::string subject;
    std::string classname;
    std::string classcode;
    std::string createTime;
    int64_t viewCount = 0;
    int64_t commentedCount = 0;
    int64_t storedCount = 0;
    int64_t praisedCount = 0;
    int64_t hasPraised = 0;
    int64_t hasStored = 0;
    int64_t limitViewCount = 0;
    int64_t myViewCount = 0;
    int64_t isView = 0;

    std::string className() const override { return "MovieListModel"; }
};
