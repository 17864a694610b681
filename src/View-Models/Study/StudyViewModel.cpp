#include "View-Models/Study/StudyViewModel.h"

#include <optional>
#include <string>

#include "Models/Records/AccountRecord.h"
#include "Models/Records/HomePageRecord.h"
#include "Models/Records/MyCommentRecord.h"
#include "Models/SessionKeychain.h"
#include "Platform/Chat/ChatClient.h"
#include "Platform/CoreData/CoreDataStack.h"
#include "Platform/Foundation/Log.h"
#include "Utils/KAVOUtil.h"

namespace {

constexpr const char* kSystemDigest = "欢迎来到青石坊卡沃课~";
constexpr const char* kDataDigest = "据说：青石坊是资料制造狂";
constexpr const char* kExamDigest = "据说：做了测试能知道上哪所大学";
constexpr const char* kVideoDigest = "据说：有了spoc提分不是问题";
constexpr const char* kPrivateDigest = "一心只读圣贤书？来聊聊";
constexpr const char* kNothingNew = "0";

std::string studyTimeAgo(const std::optional<Clock::TimePoint>& time) {
    return time ? KAVOUtil::fomateTimeAgo(Date(*time)) : "";
}

void fillStudyRow(StudyModel& row, const std::string& message, const std::string& count,
                  const std::optional<Clock::TimePoint>& time) {
    row.messageContent = message;
    row.messageCount = count;
    row.refreshTime = studyTimeAgo(time);
}

std::string signedInUserId() {
    return SessionKeychain::userId().value_or("");
}

bool hasChatRow(const std::string& userId) {
    auto account = AccountRecord::findFirstByAttribute("userId", userId);
    return !account || account->type != AccountRecord::unboundType;
}

}  // namespace

void StudyViewModel::initialize() {
    KAVOTableViewModel::initialize();
    title.set("学习");
    _initData();
    std::weak_ptr<StudyViewModel> weak = std::static_pointer_cast<StudyViewModel>(shared_from_this());
    requestMessageCommand = std::make_shared<Command>([weak](const Value&) {
        auto self = weak.lock();
        return self ? self->requestMessage().takeUntil(self->lifetime.ended()) : Signal<Value>::empty();
    });
}

void StudyViewModel::_initData() {
    std::string userId = signedInUserId();
    systemModel = std::make_shared<StudyModel>("radio", "系统消息", kSystemDigest, kNothingNew, "");
    dataModel = std::make_shared<StudyModel>("data_sel", "资料", kDataDigest, kNothingNew, "");
    examModel = std::make_shared<StudyModel>("test_sel", "测试", kExamDigest, kNothingNew, "");
    videoModel = std::make_shared<StudyModel>("video", "视频", kVideoDigest, kNothingNew, "");
    privateModel = std::make_shared<StudyModel>("communication", "学习沟通", kPrivateDigest, kNothingNew, "");

    if (auto summary = HomePageRecord::findFirstByAttribute("myId", userId)) {
        fillStudyRow(*systemModel, summary->systemMessage, summary->systemCount, summary->systemTime);
        fillStudyRow(*dataModel, summary->dataMessage, summary->dataCount, summary->dataTime);
        fillStudyRow(*examModel, summary->examMessage, summary->examCount, summary->examTime);
        fillStudyRow(*videoModel, summary->videoMessage, summary->videoCount, summary->videoTime);
        fillStudyRow(*privateModel, summary->privateMessage, summary->privateCount, summary->privateTime);
    } else {
        CoreDataStack::saveWithBlock(
            [userId](Context& context) {
                auto summary = HomePageRecord::createEntity(context);
                summary->myId = userId;
                summary->systemMessage = kSystemDigest;
                summary->dataMessage = kDataDigest;
                summary->examMessage = kExamDigest;
                summary->videoMessage = kVideoDigest;
                summary->privateMessage = kPrivateDigest;
                summary->systemCount = summary->dataCount = summary->examCount = summary->videoCount =
                    summary->privateCount = kNothingNew;
            },
            [](bool, const std::string&) { logLine("插入数据完成"); });
    }
    rebuildDataArray(hasChatRow(userId));
}

void StudyViewModel::refreshData() {
    std::string userId = signedInUserId();
    auto summary = HomePageRecord::findFirstByAttribute("myId", userId);
    if (!summary) return;
    int unread =
        ChatClient::shared().unreadCount({ChatConversationType::Private, ChatConversationType::Group});
    // Comment and praise notices the user has not opened yet count as unread chat.
    unread += static_cast<int>(MyCommentRecord::countOfEntitiesWithPredicate(
        Predicate::predicateWithFormat("isRead = %@ AND myId = %@", 0, userId)));

    fillStudyRow(*systemModel, summary->systemMessage, summary->systemCount, summary->systemTime);
    fillStudyRow(*dataModel, summary->dataMessage, summary->dataCount, summary->dataTime);
    fillStudyRow(*examModel, summary->examMessage, summary->examCount, summary->examTime);
    fillStudyRow(*videoModel, summary->videoMessage, summary->videoCount, summary->videoTime);
    fillStudyRow(*privateModel, summary->privateMessage, std::to_string(unread), summary->privateTime);
    rebuildDataArray(hasChatRow(userId));
}

void StudyViewModel::rebuildDataArray(bool withChatRow) {
    dataArray = {systemModel, dataModel, examModel, videoModel};
    if (withChatRow) dataArray.push_back(privateModel);
}
