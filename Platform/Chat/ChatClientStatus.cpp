// The chat client's asynchronous notification-status calls and read marks.

#include "Platform/Chat/ChatClient.h"
#include "Platform/Components/CallRecorder.h"

namespace {

// Passed to the error callback when the conversation is not in the store and no status is
// scripted.
constexpr int kNoSuchConversation = 34001;

}  // namespace

// A scripted status replaces the store's answer in both calls below. Passing nullopt brings the
// store's answer back.
void ChatClient::scriptNotificationStatus(std::optional<int> status) {
    std::lock_guard lock(mutex_);
    state_.scriptedNotificationStatus = status;
}

// Reports 1 for a conversation that notifies and 0 for a muted one, while a scripted status is
// passed on as it stands. Either callback may be empty.
void ChatClient::getConversationNotificationStatus(ChatConversationType type, const std::string& targetId,
                                                   StatusSuccess success, StatusError error) {
    post([this, type, targetId, success = std::move(success), error = std::move(error)] {
        std::optional<int> status;
        {
            std::lock_guard lock(mutex_);
            if (state_.scriptedNotificationStatus) {
                status = *state_.scriptedNotificationStatus;
            } else if (auto conversation = state_.conversations.conversation(type, targetId)) {
                status = conversation->notify ? 1 : 0;
            }
        }
        if (status) {
            if (success) success(*status);
        } else if (error) {
            error(kNoSuchConversation);
        }
    });
}

// The sense is turned round on the way: isBlocked true is stored as notify false and reported as
// 0.
void ChatClient::setConversationNotificationStatus(ChatConversationType type, const std::string& targetId,
                                                   bool isBlocked, StatusSuccess success, StatusError error) {
    CallRecorder::shared().record("Chat", "setConversationNotificationStatus",
                                  Value::Dictionary{{"targetId", targetId}, {"isBlocked", isBlocked}});
    post([this, type, targetId, isBlocked, success = std::move(success), error = std::move(error)] {
        std::optional<int> status;
        changeConversations([&](ChatConversationStore& conversations) {
            // Stored even when a status is scripted, so the script changes only what is reported.
            bool stored = conversations.setNotify(type, targetId, !isBlocked);
            if (state_.scriptedNotificationStatus) {
                status = *state_.scriptedNotificationStatus;
            } else if (stored) {
                status = isBlocked ? 0 : 1;
            }
            return stored;
        });
        if (status) {
            if (success) success(*status);
        } else if (error) {
            error(kNoSuchConversation);
        }
    });
}

bool ChatClient::clearMessagesUnreadStatus(ChatConversationType type, const std::string& targetId) {
    return changeConversations([&](ChatConversationStore& conversations) {
        // Checked first because setUnreadCount makes a conversation that is missing, and marking
        // one as read must not add it to the list.
        if (!conversations.conversation(type, targetId)) return false;
        conversations.setUnreadCount(type, targetId, 0);
        return true;
    });
}
