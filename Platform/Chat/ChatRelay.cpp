#include "Platform/Chat/ChatRelay.h"

#include "Platform/Foundation/Json.h"
#include "Platform/Http/FormEncoding.h"
#include "Platform/Http/HttpSessionManager.h"

namespace {

const char* const kFormType = "application/x-www-form-urlencoded";

// The JSON object a 2xx reply holds; nothing for anything else.
std::optional<Value> post(const std::string& url, const HttpFields& fields) {
    static const HttpSessionManager manager;
    HttpResponse response =
        manager.synchronousPOST(url, formURLEncodedBody(fields), kFormType, ChatRelay::timeout);
    if (response.error || response.status < 200 || response.status > 299) return std::nullopt;
    auto reply = parseJson(response.body);
    if (!reply || !reply->isDictionary()) return std::nullopt;
    return reply;
}

std::optional<ChatConversationType> conversationType(const Value& value) {
    if (!value.isNumber()) return std::nullopt;
    switch (value.integer()) {
        case static_cast<int>(ChatConversationType::Private):
            return ChatConversationType::Private;
        case static_cast<int>(ChatConversationType::Group):
            return ChatConversationType::Group;
        case static_cast<int>(ChatConversationType::System):
            return ChatConversationType::System;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<std::string> ChatRelay::connect(const std::string& token) const {
    auto reply = post(baseURL_ + "/chat/connect", {{"token", token}});
    if (!reply || !(*reply)["userId"].isString() || (*reply)["userId"].string().empty()) return std::nullopt;
    return (*reply)["userId"].string();
}

std::optional<ChatRelay::Batch> ChatRelay::messagesAfter(const std::string& token, int64_t cursor) const {
    auto reply = post(baseURL_ + "/chat/messages", {{"token", token}, {"after", std::to_string(cursor)}});
    if (!reply) return std::nullopt;
    Batch batch;
    if (const Value& newest = (*reply)["newest"];
        newest.isNumber() && !newest.isBool() && newest.integer() >= 0)
        batch.newest = newest.integer();
    std::vector<Relayed>& messages = batch.messages;
    for (const Value& item : (*reply)["messages"].array()) {
        auto type = conversationType(item["conversationType"]);
        int64_t id = item["id"].integer();
        // Ids only grow; anything else is not the relay's and is skipped.
        if (!type || id <= cursor || id > largestId || !item["objectName"].isString() ||
            !item["targetId"].isString())
            continue;
        if (!messages.empty() && id <= messages.back().id) continue;
        messages.push_back(
            {id,
             {*type, item["targetId"].string(), item["senderUserId"].string(), item["objectName"].string(),
              item["content"].string(), item["sentTime"].integer()}});
    }
    return batch;
}

bool ChatRelay::send(const std::string& token, const ChatMessage& message, const std::string& bytes) const {
    return post(baseURL_ + "/chat/send",
                {{"token", token},
                 {"conversationType", std::to_string(static_cast<int>(message.conversationType))},
                 {"targetId", message.targetId},
                 {"objectName", message.objectName},
                 {"content", bytes},
                 {"sentTime", std::to_string(message.sentTime)},
                 {"messageUId", message.messageUId}})
        .has_value();
}
