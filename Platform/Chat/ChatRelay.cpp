/*
 * Talks to the chat relay with form-encoded POSTs and JSON replies, one blocking request per call.
 * A common helper turns transport errors, statuses outside 2xx and replies that are no JSON object
 * into an empty result, so the calls built on it need look at fields only. Token and cursor come
 * in with each call; the object itself holds just the base URL.
 */
#include "Platform/Chat/ChatRelay.h"

#include "Platform/Chat/ChatNumbers.h"
#include "Platform/Foundation/Json.h"
#include "Platform/Http/FormEncoding.h"
#include "Platform/Http/HttpSessionManager.h"

namespace {

const char* const kFormType = "application/x-www-form-urlencoded";

// The JSON object a 2xx reply holds; nothing for anything else.
std::optional<Value> post(const std::string& url, const HttpFields& fields) {
    // Created at the first request and shared by all relays from then on.
    static const HttpSessionManager manager;
    HttpResponse response =
        manager.synchronousPOST(url, formURLEncodedBody(fields), kFormType, ChatRelay::timeout);
    if (response.error || response.status < 200 || response.status > 299) return std::nullopt;
    auto reply = parseJson(response.body);
    // Valid JSON such as a list or a bare number is refused here, which lets callers look fields
    // up by key.
    if (!reply || !reply->isDictionary()) return std::nullopt;
    return reply;
}

std::optional<ChatConversationType> conversationType(const Value& value) {
    // A missing or unreadable number becomes 0, which no conversation type uses, and so ends in
    // the default case like an unknown 2 would. A type added to the enum needs a case here, or
    // messagesAfter() drops its messages.
    switch (chatWholeNumber(value).value_or(0)) {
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

// Text; the empty text for anything else, a number included.
std::string text(const Value& value) {
    return value.isString() ? value.string() : std::string();
}

}  // namespace

std::optional<std::string> ChatRelay::connect(const std::string& token) const {
    auto reply = post(baseURL_ + "/chat/connect", {{"token", token}});
    // An empty user id counts as a refusal, so a caller that gets an id has a non-empty one.
    if (!reply || !(*reply)["userId"].isString() || (*reply)["userId"].string().empty()) return std::nullopt;
    return (*reply)["userId"].string();
}

std::optional<ChatRelay::Batch> ChatRelay::messagesAfter(const std::string& token, int64_t cursor) const {
    auto reply = post(baseURL_ + "/chat/messages", {{"token", token}, {"after", std::to_string(cursor)}});
    if (!reply) return std::nullopt;
    // Every number of the reply is read here, once: what is no number its field holds is missing.
    Batch batch;
    // A newest id outside 0 to `largestId` is left empty without failing the batch;
    // ChatRelayNumbering then goes by the ids listed.
    batch.newest = chatWholeNumber((*reply)["newest"], 0, largestId);
    for (const Value& item : (*reply)["messages"].array()) {
        auto type = conversationType(item["conversationType"]);
        auto id = chatWholeNumber(item["id"], 1, largestId);
        // Type, id, object name and target are required, and an entry lacking one is skipped while
        // the rest of the batch stays. Sender, content and time may be absent: the first two
        // become empty text.
        if (!type || !id || !item["objectName"].isString() || !item["targetId"].isString()) continue;
        batch.messages.push_back(
            {*id,
             {*type, item["targetId"].string(), text(item["senderUserId"]), item["objectName"].string(),
              text(item["content"]), chatTime(item["sentTime"])}});
    }
    return batch;
}

// The reply's fields are not looked at: a 2xx status with a JSON object means taken, and a 200
// with any other body means not taken. The content sent is `bytes`, not `message.content`, so what
// goes out may differ from what is kept, as it does for pictures.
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
