#pragma once

#include <string>

#include "Models/Chat/AppMessageContent.h"

// "KM:SysUpdateMsg": a notice that a new version of the app exists; its `extra` is JSON object
// text with "updateType", "description" and "url". Shown in the read-only system conversation.
class SystemUpdateMessage : public AppMessageContent {
public:
    static std::string getObjectName() { return "KM:SysUpdateMsg"; }
    static ChatPersistence persistentFlag() { return ChatPersistence::Counted; }

    std::string objectName() const override { return getObjectName(); }
    std::string conversationDigest() const override { return "[系统消息]"; }
};
