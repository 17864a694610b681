/*
 * Keeps comment rows in memory, keyed by source type and id, and answers the list and add requests
 * from them. Seeding goes through add() and addNone(); after serve(), the request handlers call
 * page(), refusal() and addComment() on the same object. The mutex guards the map and the id
 * counter, and the methods that take it don't call one another, since it isn't recursive.
 * addComment() checks nothing itself, so refusal() has to run first.
 */
#include "demo-school/DemoSchoolComments.h"

#include <algorithm>
#include <ctime>

#include "demo-school/DemoSchoolReplies.h"
#include "demo-school/SchoolServices.h"

using DemoSchoolReplies::kSchoolId;
using DemoSchoolReplies::pageOfRows;
using DemoSchoolReplies::signedCourse;

namespace {

using SchoolServices::kIndexPath;

// The device's time text of `at`.
std::string timeText(std::time_t at = std::time(nullptr)) {
    std::tm local{};
    localtime_r(&at, &local);
    // Nineteen characters for a four-digit year's time and the closing zero fill the 20 bytes
    // exactly.
    char text[20];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// DataCount carries the item's whole count, not the number of rows sent, so a caller can tell that
// more pages follow.
ScriptedReply commentList(const Value& rows, int64_t total) {
    return ScriptedReply::json(
        Value::Dictionary{{"State", 1}, {"Error", ""}, {"Data", rows}, {"DataCount", total}});
}

}  // namespace

std::string DemoSchoolComments::key(const std::string& sourceType, const std::string& sourceId) {
    return sourceType + "/" + sourceId;
}

void DemoSchoolComments::add(const std::string& sourceType, const std::string& sourceId,
                             const Seeded& comment) {
    std::lock_guard lock(mutex_);
    auto& item = comments_[key(sourceType, sourceId)];
    Value row = Value::Dictionary{{"Id", nextId_++},
                                  {"UserId", std::to_string(comment.userId)},
                                  {"UserName", comment.userName},
                                  {"SourceId", sourceId},
                                  {"SourceType", sourceType},
                                  {"SourceAttribute", "class"},
                                  {"Comment", comment.text},
                                  {"CreateTime", comment.createTime},
                                  {"ParentId", 0},
                                  {"SchoolId", kSchoolId},
                                  {"UserCode", ""},
                                  {"UserType", 1},
                                  {"Client", ""},
                                  {"ReplyTo", Value()},
                                  {"ReplyToUserId", Value()}};
    if (comment.answers >= 0 && static_cast<size_t>(comment.answers) < item.size()) {
        // Rows run newest first while `answers` counts from the oldest, so the index is turned
        // round: of 3 rows, answers 0 reads row 2 and answers 2 reads row 0. The reference is no
        // longer valid once the insert below moves the rows, so it is read before that.
        const Value& answered = item[item.size() - 1 - comment.answers];
        row.set("ParentId", answered["Id"]);
        row.set("ReplyTo", answered["UserName"]);
        row.set("ReplyToUserId", answered["UserId"].integer());
    }
    item.insert(item.begin(), row);
}

void DemoSchoolComments::addNone(const std::string& sourceType, const std::string& sourceId) {
    std::lock_guard lock(mutex_);
    // The bare subscript stores an empty list, which is what makes count() give 0 here instead of
    // -1.
    comments_[key(sourceType, sourceId)];
}

int64_t DemoSchoolComments::count(const std::string& sourceType, const std::string& sourceId) const {
    std::lock_guard lock(mutex_);
    auto item = comments_.find(key(sourceType, sourceId));
    return item == comments_.end() ? -1 : static_cast<int64_t>(item->second.size());
}

// Looks up with find(), so asking for an unknown item doesn't record it; such a request gets no
// rows and a total of 0.
Value DemoSchoolComments::page(const RecordedRequest& request, int64_t& total) const {
    std::lock_guard lock(mutex_);
    auto item =
        comments_.find(key(request.field("sourcetype").value_or(""), request.field("sourceid").value_or("")));
    total = 0;
    if (item == comments_.end()) return Value::Array{};
    total = static_cast<int64_t>(item->second.size());
    return pageOfRows(item->second, request, "pageindex", "pagesize");
}

// The checks run in order and the first that fails supplies the text. The limits count bytes, so
// 4096 holds 1365 Chinese characters of three bytes each. No lock is taken, as the stored rows
// aren't touched.
std::string DemoSchoolComments::refusal(const RecordedRequest& request) const {
    if (request.field("comment").value_or("").empty()) return "评论内容不能为空";
    // The field is known to be present here, since a missing one was refused as empty above.
    if (request.field("comment")->size() > kLongestComment) return "评论内容过长";
    for (const auto& [name, value] : request.form) {
        if (name != "comment" && value.size() > kLongestField) return "参数错误";
    }
    if (!accounts_->contains(request.field("userId").value_or(""))) return "用户不存在";
    if (!isItem_(request.field("sourceType").value_or(""), request.field("sourceId").value_or("")))
        return "文件不存在";
    return {};
}

Value DemoSchoolComments::addComment(const RecordedRequest& request) {
    std::string sourceType = request.field("sourceType").value_or("");
    std::string sourceId = request.field("sourceId").value_or("");
    std::string parentId = request.field("parentId").value_or("0");
    std::lock_guard lock(mutex_);
    auto& item = comments_[key(sourceType, sourceId)];
    Value row = Value::Dictionary{{"Id", nextId_++},
                                  {"UserId", request.field("userId").value_or("")},
                                  {"UserName", request.field("username").value_or("")},
                                  {"SourceId", sourceId},
                                  {"SourceType", sourceType},
                                  {"SourceAttribute", request.field("sourceAttribute").value_or("")},
                                  {"Comment", request.field("comment").value_or("")},
                                  {"CreateTime", timeText()},
                                  {"ParentId", parentId},
                                  {"SchoolId", request.field("schoolId").value_or("")},
                                  {"UserCode", request.field("usercode").value_or("")},
                                  {"UserType", request.field("usertype").value_or("")},
                                  {"Client", ""},
                                  {"ReplyTo", Value()},
                                  {"ReplyToUserId", Value()}};
    // Ids are stored as numbers and `parentId` is text, so they are compared as text. The default
    // "0" matches no row because ids start at 9001. If the parent isn't among the rows kept,
    // ParentId still goes in as sent while ReplyTo and ReplyToUserId stay null.
    auto answered = std::find_if(item.begin(), item.end(),
                                 [&](const Value& comment) { return comment["Id"].string() == parentId; });
    if (answered != item.end()) {
        row.set("ReplyTo", (*answered)["UserName"]);
        row.set("ReplyToUserId", (*answered)["UserId"]);
    }
    item.insert(item.begin(), row);
    // One row goes in per call, so at 100 rows the insert makes 101 and dropping the last, the
    // oldest, restores the limit. add() doesn't trim.
    if (item.size() > kMostComments) item.pop_back();
    return row["Id"];
}

void DemoSchoolComments::serve(FakeSchoolServer& server) {
    auto self = shared_from_this();
    server.reply(kIndexPath, "GetCommentList", signedCourse([self](const RecordedRequest& request) {
                     int64_t total = 0;
                     Value rows = self->page(request, total);
                     return commentList(rows, total);
                 }));
    server.reply(kIndexPath, "AddComment", signedCourse([self](const RecordedRequest& request) {
                     std::string refusal = self->refusal(request);
                     if (!refusal.empty()) return DemoSchoolReplies::course(Value(), 0, refusal);
                     return DemoSchoolReplies::course(self->addComment(request));
                 }));
}

namespace DemoSchool {

const std::vector<NoticedComment>& noticedComments() {
    static const std::vector<NoticedComment> comments{{30011, "张小雨", "例题二的第二问怎么做？", 50},
                                                      {40001, "李老师", "先看单调性的定义", 40}};
    return comments;
}

std::shared_ptr<DemoSchoolComments> seedComments(FakeSchoolServer& server, const std::string& createTime,
                                                 std::shared_ptr<const KnownAccounts> accounts,
                                                 DemoSchoolComments::IsItem isItem) {
    auto comments = std::make_shared<DemoSchoolComments>(std::move(accounts), std::move(isItem));
    // Each answers the one before it.
    int answers = -1;
    for (const NoticedComment& noticed : noticedComments()) {
        // Milliseconds become seconds: 50 minutes earlier gives 1788221400, which is 08:10 at
        // UTC+8. timeText() then writes it in the device's own zone.
        std::time_t written = DemoSchool::chatWaitingTime(noticed.minutesEarlier) / 1000;
        comments->add("1", "501", {noticed.userId, noticed.userName, noticed.text, timeText(written), answers});
        ++answers;
    }
    comments->addNone("1", "503");
    // Ids follow the order of these calls: the two noticed comments took 9001 and 9002, this one
    // gets 9003 and the next 9004, so reordering changes them.
    comments->add("3", "610", {30011, "张小雨", "第三题的受力图画错了", createTime});
    comments->add("2", "607", {40001, "李老师", "先看完再做小测", createTime});
    comments->serve(server);
    return comments;
}

}  // namespace DemoSchool
