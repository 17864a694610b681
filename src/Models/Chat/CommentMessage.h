#pragma once

#include <optional>
#include <string>

#include "Models/Chat/AppMessageContent.h"

// "KM:commentMsg": a notice that somebody commented on or praised one of the user's items; its
// content is the activity item as JSON object text. Stored in the conversation, never counted
// as unread: the app counts it itself as an unread activity item.
class CommentMessage : public AppMessageContent {
public:
    static std::string getObjectName() { return "KM:commentMsg"; }
    static ChatPersistence persistentFlag() { return ChatPersistence::Persisted; }

    std::string objectName() const override { return getObjectName(); }
    void decode(std::string_view bytes) override;
    std::string conversationDigest() const override { return commentContent.value_or(""); }

    // The item's "commentContent", read from `content` when decoding; not on the wire.
    std::optional<std::string> commentContent;
};
