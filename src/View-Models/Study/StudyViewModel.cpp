/*
 * Builds the rows of the study hub and keeps them in step with the user's summary record.
 * initialize fills them from that record, or from default digests when there is none.
 * requestMessageCommand updates the record only, and refreshData copies it into the rows, so the
 * command must complete before refreshData can show its result. The row models are created once
 * and shared with dataArray, which is rebuilt around them.
 */
#include "View-Models/Study/StudyViewModel.h"

#include <optional>
#include <string>

#include "Models/CurrentAccount.h"
#include "Models/Records/AccountRecord.h"
#include "Models/Records/HomePageRecord.h"
#include "Models/Records/MyCommentRecord.h"
#include "Platform/Chat/ChatClient.h"
#include "Platform/CoreData/CoreDataStack.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/SaturatingMath.h"
#include "Utils/KAVOUtil.h"
#include "Utils/StudySummaryRow.h"

namespace {

// An item without a time shows an empty text rather than an age.
std::string studyTimeAgo(const std::optional<Clock::TimePoint>& time) {
    return time ? KAVOUtil::fomateTimeAgo(Date(*time)) : "";
}

void fillStudyRow(StudyModel& row, const std::string& message, const std::string& count,
                  const std::optional<Clock::TimePoint>& time) {
    row.messageContent = message;
    row.messageCount = count;
    row.refreshTime = studyTimeAgo(time);
}

// With no account record the row is shown; only a record of the unbound type hides it.
bool hasChatRow() {
    auto account = CurrentAccount::record();
    return !account || account->type != AccountRecord::unboundType;
}

}  // namespace

void StudyViewModel::initialize() {
    KAVOTableViewModel::initialize();
    title.set("学习");
    _initData();
    // This object holds the command, so capturing it weakly avoids a cycle that would keep both
    // alive.
    std::weak_ptr<StudyViewModel> weak = std::static_pointer_cast<StudyViewModel>(shared_from_this());
    requestMessageCommand = std::make_shared<Command>([weak](const Value&) {
        auto self = weak.lock();
        return self ? self->requestMessage().takeUntil(self->lifetime.ended()) : Signal<Value>::empty();
    });
}

void StudyViewModel::_initData() {
    namespace defaults = StudySummaryRow;
    std::string userId = CurrentAccount::userId();
    const char* none = defaults::kNothingNew;
    // Defaults come first, so a user without a summary record still gets complete rows.
    systemModel = std::make_shared<StudyModel>("radio", "系统消息", defaults::kSystemDigest, none, "");
    dataModel = std::make_shared<StudyModel>("data_sel", "资料", defaults::kDataDigest, none, "");
    examModel = std::make_shared<StudyModel>("test_sel", "测试", defaults::kExamDigest, none, "");
    videoModel = std::make_shared<StudyModel>("video", "视频", defaults::kVideoDigest, none, "");
    privateModel =
        std::make_shared<StudyModel>("communication", "学习沟通", defaults::kPrivateDigest, none, "");

    if (auto summary = HomePageRecord::findFirstOf(userId)) {
        fillStudyRow(*systemModel, summary->systemMessage, summary->systemCount, summary->systemTime);
        fillStudyRow(*dataModel, summary->dataMessage, summary->dataCount, summary->dataTime);
        fillStudyRow(*examModel, summary->examMessage, summary->examCount, summary->examTime);
        fillStudyRow(*videoModel, summary->videoMessage, summary->videoCount, summary->videoTime);
        // The chat count is the stored one here; refreshData replaces it with a live count.
        fillStudyRow(*privateModel, summary->privateMessage, summary->privateCount, summary->privateTime);
    } else {
        // A chat message may have made the row meanwhile; it stays as that message left it.
        CoreDataStack::saveWithBlock([userId](Context& context) { defaults::findOrMake(context, userId); },
                                     [](bool, const std::string&) { logLine("插入数据完成"); });
    }
    rebuildDataArray(hasChatRow());
}

void StudyViewModel::refreshData() {
    std::string userId = CurrentAccount::userId();
    auto summary = HomePageRecord::findFirstOf(userId);
    // Until the record exists the rows keep what they show, and the counts below are not asked
    // for.
    if (!summary) return;
    int unread =
        ChatClient::shared().unreadCount({ChatConversationType::Private, ChatConversationType::Group});
    // Comment and praise notices the user has not opened yet count as unread chat.
    unread = saturatingAdd(unread, saturatingCast<int>(MyCommentRecord::countOf(
                                       userId, Predicate::predicateWithFormat("isRead = %@", 0))));

    fillStudyRow(*systemModel, summary->systemMessage, summary->systemCount, summary->systemTime);
    fillStudyRow(*dataModel, summary->dataMessage, summary->dataCount, summary->dataTime);
    fillStudyRow(*examModel, summary->examMessage, summary->examCount, summary->examTime);
    fillStudyRow(*videoModel, summary->videoMessage, summary->videoCount, summary->videoTime);
    fillStudyRow(*privateModel, summary->privateMessage, std::to_string(unread), summary->privateTime);
    // Asked again on each refresh, since the account's type may have changed after the rows were
    // made.
    rebuildDataArray(hasChatRow());
}

// Only the pointers are listed again, so holders of a model keep seeing its changes. privateModel
// is still filled while its row is left out.
void StudyViewModel::rebuildDataArray(bool withChatRow) {
    dataArray = {systemModel, dataModel, examModel, videoModel};
    if (withChatRow) dataArray.push_back(privateModel);
}
