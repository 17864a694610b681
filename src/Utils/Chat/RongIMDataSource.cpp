#include "Utils/Chat/RongIMDataSource.h"

#include <functional>

#include "AppDelegate.h"
#include "Categories/Network/KAVOEngine.h"
#include "Models/Chat/CommentMessage.h"
#include "Models/CurrentAccount.h"
#include "Models/MyClassmate.h"
#include "Models/MyCommentModel.h"
#include "Models/Records/HomePageRecord.h"
#include "Models/Records/MyCommentRecord.h"
#include "Platform/Chat/ChatClient.h"
#include "Platform/CoreData/CoreDataStack.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/Json.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/SaturatingMath.h"
#include "Platform/UIKit/UIApplication.h"
#include "Utils/AccountSession.h"
#include "Utils/Chat/ActivityItems.h"
#include "Utils/StudySummaryRow.h"

namespace {

// The system sender whose messages announce a new version.
const char* const kVersionTarget = "version";
const char* const kSystemSenders[] = {"系统消息", "系统通知"};
const char* const kCommentDigest = "你有新的动态消息";

// Seconds since 1970 of a sent time in milliseconds; the fraction of a second is dropped. None for a
// time the clock cannot hold: a peer's clock, or a peer, can be wrong.
std::optional<Clock::TimePoint> messageTime(const ChatMessage& message) {
    auto sent = Date::fromMillisecondsSince1970(message.sentTime / 1000 * 1000);
    if (!sent) return std::nullopt;
    return sent->timePoint();
}

// Messages can be stored out of the order they were sent in (one waits for its sender's name): a
// digest shows the newest, never one sent before it. A message without a time is shown as it
// comes, without one; the next message with a time replaces it.
bool isNotOlder(const std::optional<Clock::TimePoint>& sent, const std::optional<Clock::TimePoint>& shown) {
    return !sent || !shown || *sent >= *shown;
}

// Whether a kept message is newer than the newest found so far; one without a time never is.
bool isNewer(const std::optional<Clock::TimePoint>& sent, const std::optional<Clock::TimePoint>& newest) {
    return sent && (!newest || *sent > *newest);
}

size_t unreadActivityItems(const std::string& userId) {
    return MyCommentRecord::countOf(userId, Predicate::predicateWithFormat("isRead = %@", 0));
}

int libraryUnreadCount() {
    return ChatClient::shared().unreadCount({ChatConversationType::Private, ChatConversationType::Group});
}

// The chat row's digest of a private or group message; empty for a kind it does not show.
std::string chatDigest(const ChatMessage& message) {
    const std::string& name = message.objectName;
    if (name == "RC:ImgTextMsg" || name == "RC:TxtMsg") return message.content->conversationDigest();
    if (name == "RC:LBSMsg") return "[位置]";
    if (name == "RC:ImgMsg") return "[图片]";
    if (name == "RC:VcMsg") return "一条语音消息";
    if (name == "UT:Recommend") return "[续班提醒]";
    return {};
}

std::string systemDigest(const ChatMessage& message) {
    const std::string& name = message.objectName;
    if (name == "RC:ImgTextMsg" || name == "RC:TxtMsg") return message.content->conversationDigest();
    return {};
}

std::string senderPrefix(const ChatMessage& message) {
    const auto& sender = message.content->senderUserInfo;
    if (!sender) return {};
    if (message.conversationType == ChatConversationType::Group) return "(群) " + sender->name + ": ";
    return sender->name + ": ";
}

// The 学习沟通 row's digest of a message: a private or group message of a kind it shows, with
// its sender, or a comment notice that names an item; empty for anything else.
std::string chatRowDigest(const ChatMessage& message) {
    if (!message.content) return {};
    auto type = message.conversationType;
    if (type == ChatConversationType::Private || type == ChatConversationType::Group) {
        std::string digest = chatDigest(message);
        return digest.empty() ? digest : senderPrefix(message) + digest;
    }
    auto comment = std::dynamic_pointer_cast<CommentMessage>(message.content);
    if (!comment) return {};
    auto notice = parseJson(comment->content.value_or(""));
    return notice && notice->isDictionary() ? kCommentDigest : "";
}

// The 系统消息 row's digest of a message; empty for one it does not show.
std::string systemRowDigest(const ChatMessage& message) {
    if (!message.content || message.conversationType != ChatConversationType::System ||
        message.targetId == kVersionTarget || std::dynamic_pointer_cast<CommentMessage>(message.content))
        return {};
    return systemDigest(message);
}

struct RowDigest {
    std::string text;
    std::optional<Clock::TimePoint> time;
};

// The newest message kept in the conversations of `types` that the row shows, or the row's own
// text and no time when none is left.
RowDigest newestKept(const std::vector<ChatConversationType>& types,
                     const std::function<std::string(const ChatMessage&)>& digestOf, const char* none) {
    const ChatClient& chat = ChatClient::shared();
    RowDigest newest{none, std::nullopt};
    bool found = false;
    for (const ChatConversation& conversation : chat.getConversationList(types)) {
        if (!conversation.latestMessage) continue;
        std::vector<ChatMessage> messages{*conversation.latestMessage};
        // Only a conversation whose newest message the row does not show is read further.
        if (digestOf(messages.front()).empty())
            messages = chat.getLatestMessages(conversation.conversationType, conversation.targetId,
                                              ChatConversationStore::keptMessages);
        for (const ChatMessage& message : messages) {
            std::string text = digestOf(message);
            if (text.empty()) continue;
            if (!found || isNewer(messageTime(message), newest.time)) newest = {text, messageTime(message)};
            found = true;
            break;
        }
    }
    return newest;
}

// The signed-in user's summary row in a save, made when the study hub has not made it yet; none
// while nobody is signed in.
HomePageRecord::Ptr summaryRowOf(Context& context, const std::string& userId) {
    return userId.empty() ? nullptr : StudySummaryRow::findOrMake(context, userId);
}

std::string imServerURL(const char* path) {
    return Bundle::main().stringForInfoDictionaryKey("KAVOServiceURLs.imserver") + path;
}

ChatUserInfo userFrom(const Value& person, const char* idKey) {
    return {person[idKey].string(), person["name"].string(), person["portrait"].string()};
}

}  // namespace

std::shared_ptr<RongIMDataSource> RongIMDataSource::shareInstance() {
    auto session = AccountSession::current();
    if (!session->chatDataSource) session->chatDataSource = create();
    return session->chatDataSource;
}

std::shared_ptr<RongIMDataSource> RongIMDataSource::create() {
    std::shared_ptr<RongIMDataSource> source(new RongIMDataSource());
    std::string userId = CurrentAccount::userId();

    auto& chat = ChatClient::shared();
    chat.setUserInfoDataSource(source);
    chat.setGroupInfoDataSource(source);
    chat.setReceiveMessageDelegate(source);
    chat.setGroupMemberInfoDataSource(source);
    chat.setEnableMessageAttachUserInfo(true);
    chat.setGlobalConversationAvatarStyle(ChatPortraitStyle::Cycle);
    chat.setGlobalMessageAvatarStyle(ChatPortraitStyle::Cycle);

    source->copyClassmates();

    auto summary = HomePageRecord::findFirstOf(userId);
    if (summary && !summary->systemCount.empty()) source->systemMessageCount_ = summary->systemCount;

    std::weak_ptr<RongIMDataSource> weak = source;
    source->clearedObserver_ = NotificationCenter::defaultCenter().addObserver(
        ChatClient::conversationClearedNotification, nullptr, [weak](const Notification& notification) {
            auto type =
                static_cast<ChatConversationType>(notification.userInfo["conversationType"].integer());
            if (auto self = weak.lock()) self->showWhatIsKept(type == ChatConversationType::System);
        });
    source->feedObserver_ = NotificationCenter::defaultCenter().addObserver(
        kActivityItemsDeletedNotification, nullptr, [weak](const Notification&) {
            if (auto self = weak.lock()) self->showWhatIsKept(false);
        });
    return source;
}

// The rows show what is kept: the newest message of the conversations, of another conversation
// once one is cleared, or nothing. A comment notice stands for the feed only while it holds items.
void RongIMDataSource::showWhatIsKept(bool systemRowToo) {
    bool feedHoldsItems = MyCommentRecord::countOf(CurrentAccount::userId()) > 0;
    auto chatDigest = [feedHoldsItems](const ChatMessage& message) {
        bool notice = std::dynamic_pointer_cast<CommentMessage>(message.content) != nullptr;
        return notice && !feedHoldsItems ? std::string() : chatRowDigest(message);
    };
    RowDigest chat =
        newestKept({ChatConversationType::Private, ChatConversationType::Group, ChatConversationType::System},
                   chatDigest, StudySummaryRow::kPrivateDigest);
    std::optional<RowDigest> system;
    if (systemRowToo)
        system = newestKept({ChatConversationType::System}, systemRowDigest, StudySummaryRow::kSystemDigest);
    auto self = shared_from_this();
    CoreDataStack::saveWithBlock(
        [userId = CurrentAccount::userId(), chat, system](Context& context) {
            auto summary = summaryRowOf(context, userId);
            if (!summary) return;
            summary->privateMessage = chat.text;
            summary->privateTime = chat.time;
            if (!system) return;
            summary->systemMessage = system->text;
            summary->systemTime = system->time;
        },
        [self](bool, const std::string&) { self->tellDelegate(); });
}

void RongIMDataSource::setDelegate(std::shared_ptr<RongImNewMessageProtocol> delegate) {
    std::lock_guard lock(mutex_);
    delegate_ = std::move(delegate);
}

std::string RongIMDataSource::systemMessageCount() const {
    std::lock_guard lock(mutex_);
    return systemMessageCount_;
}

void RongIMDataSource::setSystemMessageCount(std::string count) {
    std::lock_guard lock(mutex_);
    systemMessageCount_ = std::move(count);
}

std::string RongIMDataSource::privateMessageCount() const {
    std::lock_guard lock(mutex_);
    return privateMessageCount_;
}

void RongIMDataSource::setPrivateMessageCount(std::string count) {
    std::lock_guard lock(mutex_);
    privateMessageCount_ = std::move(count);
}

// Read at each use: the data source outlives every sign-in, binding and sign-out of the run.
AccountRecord::Ptr RongIMDataSource::account() {
    return CurrentAccount::record();
}

void RongIMDataSource::copyClassmates() {
    auto account = this->account();
    if (!account) {
        logLine("没有账号，不获取我的同学列表");
        return;
    }
    std::weak_ptr<RongIMDataSource> weak = shared_from_this();
    KAVOEngine::shareManager().gainMyClassmateList(
        account->code, "",
        [weak, owner = account->userId](int, int resultCode, const Value&, const Value& payload) {
            // The classmates of a session that has ended are no one's now.
            if (!weak.lock()) return;
            logLine("获取我的同学列表请求成功");
            auto classmates = MyClassmate::listFromJson(payload);
            if (resultCode != 1 || !classmates) {
                logLine("获取我的同学列表失败");
                return;
            }
            logLine("获取我的同学列表成功");
            CoreDataStack::saveWithBlock(
                [classmates = std::move(*classmates), owner](Context& context) {
                    MyClassmate::replaceStoredOf(owner, classmates, context);
                },
                [](bool, const std::string&) { logLine("执行插入数据完成"); });
        },
        [](int, const HttpError&) { logLine("获取我的同学列表请求失败"); });
}

void RongIMDataSource::getUserInfo(const std::string& userId, ChatUserInfoCompletion completion) {
    if (userId.empty()) return completion(std::nullopt);
    for (const char* system : kSystemSenders) {
        if (userId == system)
            return completion(ChatUserInfo{userId, userId, imServerURL(systemPortraitPath)});
    }
    completion(std::nullopt);
    std::weak_ptr<RongIMDataSource> weak = shared_from_this();
    dispatchMain([weak, userId, completion] {
        // The student herself is named without the server, which may be out of reach.
        auto self = weak.lock();
        if (auto account = self ? self->account() : nullptr; account && account->userId == userId)
            return completion(ChatUserInfo{userId, account->studentName, account->portraitUrl});
        KAVOEngine::shareManager().gainRCIMInfo(
            userId,
            [completion](int, int resultCode, const Value&, const Value& payload) {
                if (resultCode != 1 || !payload.isDictionary()) return completion(std::nullopt);
                completion(userFrom(payload, "rongyunId"));
            },
            [completion](int, const HttpError&) { completion(std::nullopt); });
    });
}

void RongIMDataSource::getGroupInfo(const std::string& groupId, ChatGroupInfoCompletion completion) {
    if (groupId.empty()) return;
    dispatchMain([groupId, completion] {
        KAVOEngine::shareManager().gainClassInfo(
            groupId,
            [completion](int, int resultCode, const Value&, const Value& payload) {
                if (resultCode != 1 || !payload.isDictionary()) return completion(std::nullopt);
                completion(ChatGroupInfo{payload["code"].string(), payload["name"].string(),
                                         imServerURL(groupPortraitPath)});
            },
            [completion](int, const HttpError&) { completion(std::nullopt); });
    });
}

void RongIMDataSource::getUserInfo(const std::string& userId, const std::string& groupId,
                                   ChatUserInfoCompletion completion) {
    completion(std::nullopt);
    std::weak_ptr<RongIMDataSource> weak = shared_from_this();
    dispatchMain([weak, userId, groupId, completion] {
        if (auto self = weak.lock()) self->lookUpMember(userId, groupId, completion);
    });
}

// Teachers are known by their chat id, students by their user id.
void RongIMDataSource::lookUpMember(const std::string& userId, const std::string& groupId,
                                    ChatUserInfoCompletion completion) {
    auto account = this->account();
    if (!account) return;
    KAVOEngine::shareManager().gainCurrentClassMember(
        groupId, std::to_string(account->schoolId),
        [userId, completion](int, int resultCode, const Value&, const Value& payload) {
            if (resultCode != 1 || !payload.contains("teacherList") || !payload.contains("studentList"))
                return;
            for (const Value& teacher : payload["teacherList"].array()) {
                if (teacher["rongYunId"].isString() && teacher["rongYunId"].string() == userId)
                    return completion(userFrom(teacher, "rongYunId"));
            }
            for (const Value& student : payload["studentList"].array()) {
                if (student["userId"].isString() && student["userId"].string() == userId)
                    return completion(userFrom(student, "userId"));
            }
        },
        [](int, const HttpError&) {});
}

bool RongIMDataSource::handlesLocalNotification(const ChatMessage& message, const std::string&) {
    return std::dynamic_pointer_cast<CommentMessage>(message.content) != nullptr;
}

void RongIMDataSource::onReceived(const ChatMessage& message, int) {
    // The store's main context and the study hub live on the main loop.
    std::weak_ptr<RongIMDataSource> weak = shared_from_this();
    dispatchMain([weak, message] {
        if (auto self = weak.lock()) self->received(message);
    });
}

void RongIMDataSource::received(const ChatMessage& message) {
    std::string userId = CurrentAccount::userId();
    auto type = message.conversationType;
    auto comment = std::dynamic_pointer_cast<CommentMessage>(message.content);
    if (type == ChatConversationType::Private || type == ChatConversationType::Group) {
        receivedChat(message, userId);
    } else if (comment) {
        // A notice whose content is no JSON object carries no item: it is dropped whole.
        auto notice = parseJson(comment->content.value_or(""));
        if (notice && notice->isDictionary()) {
            receivedComment(message, *notice, userId);
        } else {
            logLine("A comment notice without an item was dropped.");
        }
    } else if (type == ChatConversationType::System) {
        receivedSystem(message, userId);
    }
    logLine("Received chat message " + message.objectName + " in " + std::to_string(static_cast<int>(type)) +
            "/" + message.targetId);
}

void RongIMDataSource::tellDelegate() {
    std::shared_ptr<RongImNewMessageProtocol> delegate;
    {
        std::lock_guard lock(mutex_);
        delegate = delegate_;
    }
    if (delegate) delegate->hasNewMessage();
}

// The hub reads the digests from the store: it is told once what it reads has been written, or
// a refresh that has already asked for its statistics would show the summary without it.
void RongIMDataSource::receivedChat(const ChatMessage& message, const std::string& userId) {
    setPrivateMessageCount(std::to_string(libraryUnreadCount() + unreadActivityItems(userId)));
    std::string text = chatRowDigest(message);
    if (text.empty()) return tellDelegate();
    auto self = shared_from_this();
    CoreDataStack::saveWithBlock(
        [self, userId, text, time = messageTime(message)](Context& context) {
            auto summary = summaryRowOf(context, userId);
            if (!summary) return;
            summary->privateCount = self->privateMessageCount();
            if (!isNotOlder(time, summary->privateTime)) return;
            summary->privateMessage = text;
            summary->privateTime = time;
        },
        [self](bool, const std::string&) {
            logLine("存储新私聊消息成功");
            self->tellDelegate();
        });
}

void RongIMDataSource::receivedComment(const ChatMessage& message, const Value& notice,
                                       const std::string& userId) {
    // The 1 is this notice, not stored yet.
    setPrivateMessageCount(std::to_string(libraryUnreadCount() + unreadActivityItems(userId) + 1));
    Value item = notice;
    item.set("commentType", 0);
    item.set("isRead", 0);
    auto model = MyCommentModel::fromNotice(item);
    auto self = shared_from_this();
    CoreDataStack::saveWithBlock(
        [self, userId, model, time = messageTime(message)](Context& context) {
            if (auto summary = summaryRowOf(context, userId)) {
                summary->privateCount = self->privateMessageCount();
                if (isNotOlder(time, summary->privateTime)) {
                    summary->privateMessage = kCommentDigest;
                    summary->privateTime = time;
                }
            }
            model->insertInto(context);
        },
        [self, userId](bool, const std::string&) {
            self->tellDelegate();
            Value::Array rows;
            for (auto& row : MyCommentRecord::findAllOfSortedBy(userId, "time", false))
                rows.push_back(Value(row));
            NotificationCenter::defaultCenter().postNotificationName(dynamicNotificationUpdate, nullptr,
                                                                     Value::Dictionary{{"data", rows}});
        });
}

void RongIMDataSource::receivedSystem(const ChatMessage& message, const std::string& userId) {
    if (message.targetId == kVersionTarget) {
        auto app = std::dynamic_pointer_cast<AppDelegate>(UIApplication::sharedApplication().delegate());
        if (app) app->_checkVersion();
        return;
    }
    setSystemMessageCount(std::to_string(saturatingAdd(Value(systemMessageCount()).integer(), int64_t{1})));
    std::string digest = systemDigest(message);
    if (digest.empty()) return tellDelegate();
    auto self = shared_from_this();
    CoreDataStack::saveWithBlock(
        [self, userId, digest, time = messageTime(message)](Context& context) {
            auto summary = summaryRowOf(context, userId);
            if (!summary) return;
            summary->systemCount = self->systemMessageCount();
            if (!isNotOlder(time, summary->systemTime)) return;
            summary->systemMessage = digest;
            summary->systemTime = time;
        },
        [self](bool, const std::string&) { self->tellDelegate(); });
}
