#pragma once

#include <cstdint>
#include <optional>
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
    // Views the student has left (the row's limit less the views used); absent when the opener
    // knows none.
    std::optional<int64_t> lessViewCount;
    // The class-video record of a class item, the channel-file record of a channel item: the view
    // log and the cached list row are keyed by it.
    std::string classVideoId;
    std::string subscribCode;
    std::string classCode;
    std::string fileId;

    std::string className() const override { return "MovieDetailModel"; }
};
