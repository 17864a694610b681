#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Foundation/JsonModel.h"

// A subscription channel as the course service describes it in the user's channel list and in the
// channel search: the same sixteen keys, of which only "UserType" arrives as text in one reply and
// as a number in the other. "AttentionNum" null reads as the empty text.
template <class UserType>
class SubscribeChannelModel : public JsonModel {
public:
    static const JsonModelMapping& mapping();

    // Handed to the follow action.
    std::optional<std::string> attentionNum;
    std::optional<std::string> code;
    std::optional<std::string> created;
    std::optional<std::string> desc;
    std::optional<std::string> keyWord;
    std::optional<std::string> name;
    std::optional<std::string> published;
    std::optional<std::string> subject;
    std::optional<std::string> userId;
    std::optional<UserType> userType;
    std::optional<std::string> keyColor;
    std::optional<int64_t> fansNum;
    // 1 when the user follows the channel.
    std::optional<int64_t> hasSubscribed;
    std::optional<int64_t> id, schoolId;
    std::optional<int64_t> isRecommended;
};

extern template class SubscribeChannelModel<std::string>;
extern template class SubscribeChannelModel<int64_t>;
