/*
 * Runs a small chat relay on the fake server, along with the portraits, the picture and the user
 * lookup its messages refer to. seedChat() makes one Relay, fills its memory with
 * waitingMessages() and shares it among the four "/chat/" handlers, which look up the request's
 * token under the relay's mutex. A sent message adds to the memory when it calls for the teacher's
 * answer or is meant for the student, and her later "/chat/messages" asks read from there. Sending
 * and uploading hold the server by reference, so it has to outlive its handlers.
 */
#include "demo-school/DemoSchoolChat.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Models/Chat/CommentMessage.h"
#include "Models/Chat/ContinuedClassReminderMessage.h"
#include "Models/Chat/SystemUpdateMessage.h"
#include "Platform/Chat/ChatBuiltInContents.h"
#include "Platform/Chat/ChatConversationStore.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/Json.h"
#include "Platform/Graphics/CGImage.h"
#include "Platform/Graphics/ImageCoding.h"
#include "Platform/Graphics/ImageHeader.h"
#include "Platform/UIKit/UIImage.h"
#include "demo-school/ChatRelayMemory.h"
#include "demo-school/DemoSchoolComments.h"
#include "demo-school/DemoSchoolOffers.h"
#include "demo-school/DemoSchoolPortraits.h"
#include "demo-school/DemoSchoolReplies.h"

namespace {

// The handlers tell the student from other users by this id, which the first token in seedChat()
// maps to.
const char* const kStudentChatId = "rc30001";

// Who writes to the student, under the ids and portraits the class lists give them.
struct ChatPerson {
    // Serves as the sender of a message, as the target of a one-to-one conversation and as the key
    // in getinfobyid.do.
    const char* chatId;
    const char* userId;
    const char* name;
    const char* portrait;
};
const ChatPerson kChatTeacher{"rc40001", "40001", "李老师", "/images/teacher-40001.png"};
const ChatPerson kChatClassmates[] = {{"30011", "30011", "张小雨", "/images/30011.png"},
                                      {"30012", "30012", "陈一鸣", "/images/30012.png"}};
const std::string kAcknowledgementPrefix = "收到：";

ScriptedReply jsonReply(const Value& body) {
    return ScriptedReply::json(body);
}

// The people table in seedChat() takes its portraits from here too, so a message and the lookup of
// its writer give the same address.
ChatUserInfo sender(const FakeSchoolServer& server, const ChatPerson& person) {
    return {person.chatId, person.name, server.url(person.portrait)};
}

// Works in two layers: the fields become JSON text, and that text is the content of a
// CommentMessage, which encode() turns into the bytes the relay stores. The user id and the time
// go as text, commentType and isRead as numbers.
std::string commentNotice(const DemoSchool::NoticedComment& comment, int64_t time) {
    CommentMessage notice;
    notice.content = toJsonString(Value::Dictionary{{"uid", std::to_string(comment.userId)},
                                                    {"msgType", "1"},
                                                    {"sourceAttr", "class"},
                                                    {"sourceType", "1"},
                                                    {"filePath", nullptr},
                                                    {"name", comment.userName},
                                                    {"resourceName", "函数的单调性讲义"},
                                                    {"time", std::to_string(time)},
                                                    {"commentContent", comment.text},
                                                    {"praiseContent", ""},
                                                    {"resId", "501"},
                                                    {"commentType", 0},
                                                    {"isRead", 0}});
    return notice.encode();
}

// A class of the school's offers as a recommendation names it.
Value recommendedClass(const std::string& code) {
    // `code` has to be one that offeredClass() finds, as the result is dereferenced without a
    // test.
    DemoSchoolReplies::EnrolmentClass c = *DemoSchool::offeredClass(code);
    return Value::Dictionary{{"beginDate", c.beginDate},
                             {"endDate", c.endDate},
                             {"schoolId", DemoSchoolReplies::kSchoolId},
                             {"classCode", c.code},
                             {"className", c.name},
                             {"printAddress", c.printAddress},
                             {"printTime", c.printTime},
                             {"fee", c.fee},
                             {"classStatus", c.status},
                             {"studentNames", ""},
                             {"teacherNames", c.teacherNames},
                             {"hot", c.hot},
                             {"memberCount", c.memberCount},
                             {"normalCount", c.normalCount}};
}

// What waits for 王小卡, oldest first.
std::vector<Value> waitingMessages(const FakeSchoolServer& server) {
    // Dated from a fixed moment, so that every run hands out the same messages.
    auto before = [](int minutes) { return DemoSchool::chatWaitingTime(minutes); };
    // Builds a row with the same fields that acknowledgement() and "/chat/send" deliver later. In
    // the one-to-one messages `target` and `from` are the same; in the group message the target is
    // the class C1601 and the sender a classmate.
    auto message = [](int type, const std::string& target, const std::string& from,
                      const std::string& objectName, const std::string& bytes, int64_t sentTime) {
        return Value::Dictionary{{"conversationType", type}, {"targetId", target}, {"senderUserId", from},
                                 {"objectName", objectName}, {"content", bytes},   {"sentTime", sentTime}};
    };

    ChatTextMessage openDay("本周六青石坊校区开放日");
    SystemUpdateMessage update;
    update.content = "";
    update.extra = toJsonString(Value::Dictionary{
        {"updateType", 2}, {"description", "新版本已发布"}, {"url", server.url("/download")}});
    ContinuedClassReminderMessage recommendation;
    recommendation.content = toJsonString(Value::Array{recommendedClass("C1701"), recommendedClass("C1702")});
    ChatImageMessage picture;
    picture.imageUri = server.url("/images/homework.png");
    picture.senderUserInfo = sender(server, kChatTeacher);
    ChatTextMessage reminder("明天上课记得带练习册");
    reminder.senderUserInfo = sender(server, kChatTeacher);
    ChatTextMessage mention("@王小卡 周六的作业发群里了");
    mention.senderUserInfo = sender(server, kChatClassmates[0]);

    // One time serves both the row's sentTime and the time inside the notice, so the two cannot
    // differ.
    auto notice = [&](const DemoSchool::NoticedComment& comment) {
        int64_t sent = before(comment.minutesEarlier);
        return message(6, "comment", "comment", CommentMessage::getObjectName(), commentNotice(comment, sent), sent);
    };
    const std::vector<DemoSchool::NoticedComment>& noticed = DemoSchool::noticedComments();
    const std::string teacher = kChatTeacher.chatId;
    // Nothing here sorts the rows. The others run 60, 30, 20, 15, 10 and 5 minutes back, so the
    // order holds only while the two comment notices lie between 60 and 30, the older first.
    // noticedComments() has to give at least two.
    return {
        message(6, "System", "System", ChatTextMessage::getObjectName(), openDay.encode(), before(60)),
        notice(noticed[0]),
        notice(noticed[1]),
        // The update notice is a conversation of its own in the list, which opens it read-only.
        message(1, "系统通知", "系统通知", SystemUpdateMessage::getObjectName(), update.encode(), before(30)),
        message(1, teacher, teacher, ContinuedClassReminderMessage::getObjectName(), recommendation.encode(),
                before(20)),
        message(1, teacher, teacher, ChatImageMessage::getObjectName(), picture.encode(), before(15)),
        message(1, teacher, teacher, ChatTextMessage::getObjectName(), reminder.encode(), before(10)),
        message(3, "C1601", kChatClassmates[0].chatId, ChatTextMessage::getObjectName(), mention.encode(),
                before(5)),
    };
}

// 李老师 answers each text the student sends him, each picture with its address and each
// location with the place's name, so that a visit sees what reached him.
Value acknowledgement(const FakeSchoolServer& server, const std::string& objectName, const std::string& sentBytes) {
    // The object name picks the decoder, and a name that is neither picture nor location is read
    // as text. The text "好" is answered with "收到：好".
    std::string received;
    if (objectName == ChatImageMessage::getObjectName()) {
        ChatImageMessage picture;
        picture.decode(sentBytes);
        received = picture.imageUri;
    } else if (objectName == ChatLocationMessage::getObjectName()) {
        ChatLocationMessage location;
        location.decode(sentBytes);
        received = location.locationName;
    } else {
        ChatTextMessage text;
        text.decode(sentBytes);
        received = text.content;
    }
    ChatTextMessage reply(kAcknowledgementPrefix + received);
    reply.senderUserInfo = sender(server, kChatTeacher);
    // Target and sender are both the teacher, which files the answer under the conversation with
    // him. Unlike the waiting messages it carries the current time, in whole milliseconds: the
    // cast drops the rest.
    return Value::Dictionary{{"conversationType", 1},
                             {"targetId", kChatTeacher.chatId},
                             {"senderUserId", kChatTeacher.chatId},
                             {"objectName", ChatTextMessage::getObjectName()},
                             {"content", reply.encode()},
                             {"sentTime", static_cast<int64_t>(Date::now().timeIntervalSince1970() * 1000)}};
}

// The teacher's picture message: a photo-sized sheet of ruled paper with lines of writing, large
// enough to draw on when the student edits it.
std::string homeworkPicture() {
    constexpr size_t kWidth = 640;
    constexpr size_t kHeight = 480;
    // One value per pixel, row after row, so the pixel (x, y) is at y * kWidth + x.
    std::vector<uint32_t> pixels(kWidth * kHeight, 0xfffdfaf0u);
    for (size_t y = 0; y < kHeight; ++y) {
        for (size_t x = 0; x < kWidth; ++x) {
            // Each block of 40 rows ends in a rule: 480 / 40 = 12 of them, at rows 39, 79 and so
            // on to 479.
            bool rule = y % 40 == 39;
            // Writing on each ruled line, of a length that varies from line to line.
            bool writing = y % 40 >= 22 && y % 40 <= 32 && x >= 40 && x < 200 + (y / 40 * 97) % 360 && x % 14 < 10;
            if (rule) pixels[y * kWidth + x] = 0xffa8c4e0u;
            if (writing) pixels[y * kWidth + x] = 0xff3366ccu;
        }
    }
    CGImage picture(kWidth, kHeight, std::move(pixels));
    return UIImagePNGRepresentation(*UIImage::imageWithCGImage(std::make_shared<CGImage>(picture)));
}

// What the relay holds; the server answers from several threads.
struct Relay {
    // Guards all the fields below; each handler holds it until its reply is made.
    std::mutex mutex;
    std::map<std::string, std::string> users;  // chat token -> chat id
    ChatRelayMemory memory;
    // Whether an ask has seen the study tab's statistics request, and handed out nothing yet.
    bool studyTabSeen = false;
    // Stays true once set, as "/chat/messages" changes it only while it is false.
    bool handingOut = false;
    // Count of the sent messages taken, which is also the id given to the latest one.
    int64_t taken = 0;
};

// A message's fields past what the app sends are refused unkept.
bool tooLong(const RecordedRequest& request) {
    // Sizes are in bytes, and a field of just the allowed size passes. A missing field counts as
    // empty and is not refused here.
    if (request.field("content").value_or("").size() > ChatConversationStore::maximumMessageBytes)
        return true;
    for (const char* name : {"targetId", "objectName", "messageUId"}) {
        if (request.field(name).value_or("").size() > ChatConversationStore::maximumNameBytes) return true;
    }
    return false;
}

// Takes a picture a chat user uploads and serves it at an address of its own, which it answers.
ScriptedReply takePicture(FakeSchoolServer& server, Relay& relay, const RecordedRequest& request) {
    // Locked here and not in the upload handler: a std::mutex must not be locked twice by one
    // thread, so a caller may not hold it already.
    std::lock_guard lock(relay.mutex);
    std::string token;
    const RecordedPart* picture = nullptr;
    // If a part name comes twice, the last one counts. `picture` points into the request and is
    // valid only as long as that is.
    for (const RecordedPart& part : request.parts) {
        if (part.name == "token") token = part.content;
        if (part.name == "picture") picture = &part;
    }
    // Each failure has its own status: 403 for an unknown token, 400 for no picture, 413 for one
    // too large, 415 for a header that cannot be read or a GIF. The size is checked before the
    // header is read, and the memory gets only a picture that passes all four.
    if (!relay.users.contains(token)) return ScriptedReply::json(Value::Dictionary{{"error", "unknown token"}}, 403);
    if (!picture) return ScriptedReply::json(Value::Dictionary{{"error", "no picture"}}, 400);
    if (picture->content.size() > ChatRelayMemory::kLargestPicture)
        return ScriptedReply::json(Value::Dictionary{{"error", "too large"}}, 413);
    auto header = readImageHeader(picture->content);
    if (!header || header->isGif()) return ScriptedReply::json(Value::Dictionary{{"error", "no picture"}}, 415);
    std::string path =
        relay.memory.keepPicture(server, picture->content, header->format == ImageHeader::Format::png);
    return jsonReply(Value::Dictionary{{"url", server.url(path)}});
}

}  // namespace

namespace DemoSchool {

void seedChat(FakeSchoolServer& server, std::shared_ptr<const std::atomic<bool>> studyTabAsked) {
    auto relay = std::make_shared<Relay>();
    // The second token belongs to another user, who can write to the student.
    relay->users = {{"demo-token-30001", kStudentChatId}, {"demo-token-30002", "rc30002"}};
    relay->memory.seed(waitingMessages(server));

    server.reply("/chat/connect", "", [relay](const RecordedRequest& request) {
        std::lock_guard lock(relay->mutex);
        auto user = relay->users.find(request.field("token").value_or(""));
        // An unknown token gets an empty user id here, while sending and uploading answer it with
        // 403.
        return jsonReply(Value::Dictionary{{"userId", user == relay->users.end() ? "" : user->second}});
    });
    // The client asks as it connects, before the study tab has made the summary row that digests
    // are written into. The tab makes the row before it asks for its statistics, so the messages
    // go out from the ask after the one that first finds that request: a second later at least.
    server.reply("/chat/messages", "", [relay, studyTabAsked](const RecordedRequest& request) {
        std::lock_guard lock(relay->mutex);
        auto user = relay->users.find(request.field("token").value_or(""));
        // An ask by anyone else neither moves the two flags nor gets messages.
        bool student = user != relay->users.end() && user->second == kStudentChatId;
        if (student && !relay->handingOut) {
            // The order of these two lines makes the delay: handingOut takes what the ask before
            // saw, and only then is the flag read anew. If the tab's request falls between asks 2
            // and 3, ask 3 sets studyTabSeen and gets nothing, and ask 4 gets the messages.
            // Swapped, ask 3 would already hand them out.
            relay->handingOut = relay->studyTabSeen;
            relay->studyTabSeen = studyTabAsked->load();
        }
        Value::Array messages;
        if (student && relay->handingOut)
            messages = relay->memory.after(Value(request.field("after").value_or("0")).integer());
        return jsonReply(Value::Dictionary{{"messages", messages}, {"newest", relay->memory.newest()}});
    });
    server.reply("/chat/send", "", [relay, &server](const RecordedRequest& request) {
        std::lock_guard lock(relay->mutex);
        auto user = relay->users.find(request.field("token").value_or(""));
        if (user == relay->users.end())
            return ScriptedReply::json(Value::Dictionary{{"error", "unknown token"}}, 403);
        // Comes before isNew() is asked about the message's id, so a refused message is not put to
        // the memory at all.
        if (tooLong(request)) return ScriptedReply::json(Value::Dictionary{{"error", "too large"}}, 413);
        // A message sent again is taken once.
        if (!relay->memory.isNew(user->second, request.field("messageUId").value_or("")))
            return jsonReply(Value::Dictionary{{"id", relay->taken}});
        std::string target = request.field("targetId").value_or("");
        std::string content = request.field("content").value_or("");
        // The student's own message is not put in the memory, only the teacher's answer to it.
        // What she writes to others is just counted.
        if (user->second == kStudentChatId && target == kChatTeacher.chatId)
            relay->memory.deliver(acknowledgement(server, request.field("objectName").value_or(""), content));
        // What another user writes to the student reaches her.
        if (user->second != kStudentChatId && target == kStudentChatId) {
            // Filed under the writer, so the target is the sender's id and not the student's. The
            // time is the one the sender gave, 0 if there is none.
            relay->memory.deliver(
                Value::Dictionary{{"conversationType", 1},
                                  {"targetId", user->second},
                                  {"senderUserId", user->second},
                                  {"objectName", request.field("objectName").value_or("")},
                                  {"content", content},
                                  {"sentTime", Value(request.field("sentTime").value_or("0")).integer()}});
        }
        // The first message taken gets 1. A repeat is answered above with the count as it stands:
        // right after the third message, the third sent again gets 3 once more.
        return jsonReply(Value::Dictionary{{"id", ++relay->taken}});
    });

    server.reply("/chat/upload", "", [relay, &server](const RecordedRequest& request) {
        return takePicture(server, *relay, request);
    });

    // Keyed by the chat id a message names as its sender; the lookup handler below keeps a copy.
    std::map<std::string, Value> people;
    people[kChatTeacher.chatId] = Value::Dictionary{{"rongyunId", kChatTeacher.chatId},
                                                {"name", kChatTeacher.name},
                                                {"portrait", sender(server, kChatTeacher).portraitUri}};
    for (const ChatPerson& classmate : kChatClassmates) {
        people[classmate.chatId] = Value::Dictionary{{"rongyunId", classmate.chatId},
                                                     {"name", classmate.name},
                                                     {"portrait", sender(server, classmate).portraitUri}};
    }
    for (const auto& [chatId, person] : people) servePortraits(server, person);
    serveChatPortraits(server);
    // The path has to match the imageUri of the teacher's picture in waitingMessages().
    server.reply("/images/homework.png", ScriptedReply::raw(200, "image/png", homeworkPicture()));
    server.reply("/imserver/message/getinfobyid.do", "", [people](const RecordedRequest& request) {
        auto person = people.find(request.field("rongyunId").value_or(""));
        // Only the teacher and the two classmates are in the table, so the student's own chat id
        // ends here as well.
        if (person == people.end())
            return jsonReply(Value::Dictionary{{"status", 0}, {"message", "没有该用户"}, {"data", nullptr}});
        return DemoSchoolReplies::im(person->second);
    });
}

}  // namespace DemoSchool
