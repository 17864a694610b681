#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Foundation/JsonModel.h"

// One comment as the course service lists it ("GetCommentList"), shown by the comment rows of the
// comment screen and the video page. `headerUrl` is not the service's: the screen's view model
// puts the author's portrait URL into each row under "HeaderUrl" before building the comment.
class Comment : public JsonModel {
public:
    static const JsonModelMapping& mapping();

    std::optional<int64_t> commentId;
    std::optional<std::string> userId;
    std::optional<std::string> userName;
    std::optional<int64_t> sourceId;
    std::optional<int64_t> sourceType;
    std::optional<std::string> sourceAttribute;
    std::optional<std::string> comment;
    std::optional<std::string> createTime;
    std::optional<int64_t> parentId;
    std::optional<int64_t> schoolId;
    std::optional<std::string> userCode;
    std::optional<int64_t> userType;
    std::optional<std::string> client;
    // The author answered; empty or absent for a comment that answers nobody.
    std::optional<std::string> replyTo;
    // A null from the service reads as the empty text.
    std::optional<std::string> replyToUserId;
    std::optional<std::string> headerUrl;

    // Whether the comment answers someone, so that its text reads "回复@<name>: <text>".
    bool isReply() const { return replyTo && !replyTo->empty(); }

    std::string className() const override { return "Comment"; }
};
