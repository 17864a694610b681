#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Foundation/JsonModel.h"

// One channel of the channel search's results. `hasSubscribed` (1 followed) is flipped by the
// search row after a follow or unfollow; `code` is what following sends.
class SearchSubscribeModel : public JsonModel {
public:
    static const JsonModelMapping& mapping();

    // Handed to the follow action; the empty text when the reply has none.
    std::optional<std::string> attentionNum;
    std::optional<std::string> code;
    std::optional<std::string> created;
    std::optional<std::string> desc;
    std::optional<std::string> keyWord;
    std::optional<std::string> name;
    std::optional<std::string> published;
    std::optional<std::string> subject;
    std::optional<std::string> userId;
    std::optional<std::string> keyColor;
    std::optional<int64_t> fansNum;
    std::optional<int64_t> hasSubscribed;
    std::optional<int64_t> id;
    std::optional<int64_t> isRecommended;
    std::optional<int64_t> schoolId;
    std::optional<int64_t> userType;

    std::string className() const override { return "SearchSubscribeModel"; }
};
