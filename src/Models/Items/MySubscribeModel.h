#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Foundation/JsonModel.h"

// A channel the user follows, as the user's channel list and the channel search give it.
class MySubscribeModel : public JsonModel {
public:
    static const JsonModelMapping& mapping();

    std::optional<std::string> attentionNum;
    std::optional<std::string> code;
    std::optional<std::string> created;
    std::optional<std::string> desc;
    std::optional<std::string> keyWord;
    std::optional<std::string> name;
    std::optional<std::string> published;
    std::optional<std::string> subject;
    std::optional<std::string> userId;
    std::optional<std::string> userType;
    std::optional<std::string> keyColor;
    std::optional<int64_t> fansNum;
    std::optional<int64_t> hasSubscribed;
    std::optional<int64_t> id;
    std::optional<int64_t> isRecommended;
    std::optional<int64_t> schoolId;

    std::string className() const override { return "MySubscribeModel"; }
};
