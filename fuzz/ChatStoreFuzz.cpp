#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "Platform/Chat/ChatBuiltInContents.h"
#include "Platform/Chat/ChatConversationStore.h"

namespace {

const std::vector<ChatConversationType> kAllTypes = {
    ChatConversationType::Private, ChatConversationType::Group, ChatConversationType::System};

ChatMessageContentPtr decode(const std::string& objectName, const std::string& bytes) {
    ChatMessageContentPtr content;
    if (objectName == ChatTextMessage::getObjectName()) {
        content = std::make_shared<ChatTextMessage>();
    } else {
        content = std::make_shared<ChatUnknownMessage>(objectName);
    }
    content->decode(bytes);
    return content;
}

// A folder of this process's own, emptied before every input and removed at exit.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "chat-store-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::filesystem::path path;
};

ScratchFolder scratch;

// Everything a reader of the store asks, and one message of each direction added.
void exercise(ChatConversationStore& store) {
    for (const ChatConversation& conversation : store.conversations(kAllTypes)) {
        for (const ChatMessage& message :
             store.latestMessages(conversation.conversationType, conversation.targetId,
                                  ChatConversationStore::keptMessages + 1))
            if (message.content) message.content->conversationDigest();
        store.unreadCount(conversation.conversationType, conversation.targetId);
    }
    store.unreadCount(kAllTypes);
    store.redecode(ChatTextMessage::getObjectName(), decode);
    for (ChatMessageDirection direction : {ChatMessageDirection::Receive, ChatMessageDirection::Send}) {
        ChatMessage message;
        message.conversationType = ChatConversationType::Private;
        message.targetId = "u1";
        message.messageDirection = direction;
        message.objectName = ChatTextMessage::getObjectName();
        message.content = std::make_shared<ChatTextMessage>("hi");
        store.add(message, ChatPersistence::Counted, "");
        store.advanceRelayCursor(store.relayCursor() + 1);
    }
}

}  // namespace

// Every conversations file is untrusted: whatever bytes it holds must open (or be moved aside),
// answer every question and take new messages without a crash or an overflow, and what the store
// then writes must open again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::error_code ignored;
    if (scratch.path.empty()) return 0;
    for (const auto& entry : std::filesystem::directory_iterator(scratch.path, ignored))
        std::filesystem::remove_all(entry.path(), ignored);
    std::filesystem::path file = scratch.path / "conversations.json";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    ChatConversationStore store;
    store.open(file, decode);
    exercise(store);
    store.open(file, decode);
    exercise(store);
    store.close();
    return 0;
}
