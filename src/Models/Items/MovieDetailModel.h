#pragma once

#include <cstdint>
#include <string>

#include "Platform/Foundation/Object.h"

// What the video page plays and counts.
class MovieDetailModel : public Object {
public:
    std::string videoId;
    std::string videoName;
    std::string videoUrl;
    std::string attribute;
    std::string keyColor;
    std::string keyWord;
    // The name of the item's class (`className` in the pages' terms; every object already answers
    // className()).
    std::string itemClassName;
    int64_t viewCount = 0;
    int64_t commentCount = 0;
    int64_t collectCount = 0;
    int64_t praisedCount = 0;
    int64_t hasPraised = 0;
    int64_t hasStored = 0;

    std::string className() const override { return "MovieDetailModel"; }
};
