#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Foundation/Object.h"
#include "Platform/Foundation/Value.h"

class SubscribeDetailModel;

// What the video page plays and counts. Every opener builds a new one from the tapped row;
// afterwards only the page's favourite and praise results change it.
class MovieDetailModel : public Object {
public:
    // The model of a video list row: a class row (MovieListModel) or a followed channel's file
    // (DataWithNoBindModel) of file type 2. None for any other item.
    static std::shared_ptr<MovieDetailModel> withItem(const Value& item);
    // The model of a video on a channel's page, which names the channel.
    static std::shared_ptr<MovieDetailModel> withChannelFile(const SubscribeDetailModel& file,
                                                             const std::string& channelCode,
                                                             const std::string& channelName);

    std::string videoId;
    std::string videoName;
    std::string videoUrl;
    // "class" or "subscription".
    std::string attribute;
    std::string keyColor;
    std::string keyWord;
    // The name of the item's class or channel (`className` in the pages' terms; every object
    // already answers className()).
    std::string itemClassName;
    int64_t viewCount = 0;
    // Views the student has left: the row's allowed views minus the views used.
    std::optional<int64_t> lessViewCount;
    int64_t commentCount = 0, collectCount = 0, praisedCount = 0;
    int64_t hasPraised = 0, hasStored = 0;
    // The class-video record of a class item, the channel-file record of a channel item.
    std::string classVideoId;
    std::string subscribCode;
    std::string classCode;
    std::string fileId;

    std::string className() const override { return "MovieDetailModel"; }
};
