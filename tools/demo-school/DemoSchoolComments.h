#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Foundation/Value.h"
#include "demo-school/FakeSchoolServer.h"
#include "demo-school/KnownAccounts.h"

// The demo school's comments, kept per item (source type and id) with the newest first. serve()
// answers "GetCommentList" page by page with the item's total, and "AddComment", which puts the
// new comment on top (a reply names the answered author). It takes comments on the school's items
// by the accounts it knows, and keeps the newest kMostComments of an item; a text past
// kLongestComment or another field past kLongestField is refused. Safe from the server's thread.
//
//   auto comments = std::make_shared<DemoSchoolComments>(accounts, isItem);
//   comments->add("2", "601", DemoSchoolComments::Seeded{...});   // a video's comment
//   comments->serve(server);
class DemoSchoolComments : public std::enable_shared_from_this<DemoSchoolComments> {
public:
    // Whether the school's lists name the item of this source type and id.
    using IsItem = std::function<bool(const std::string& sourceType, const std::string& sourceId)>;

    static constexpr size_t kMostComments = 100;
    // A thousand characters and more; names and ids far shorter.
    static constexpr size_t kLongestComment = 4096;
    static constexpr size_t kLongestField = 256;

    DemoSchoolComments(std::shared_ptr<const KnownAccounts> accounts, IsItem isItem)
        : accounts_(std::move(accounts)), isItem_(std::move(isItem)) {}

    // One comment as seeded: its author and text, and the answered comment's index (0 = the
    // item's oldest) when it is a reply.
    struct Seeded {
        int64_t userId;
        std::string userName;
        std::string text;
        std::string createTime;
        int answers = -1;
    };

    // Adds a comment on top of the item's; an item added with no comments is known to have none.
    void add(const std::string& sourceType, const std::string& sourceId, const Seeded& comment);
    void addNone(const std::string& sourceType, const std::string& sourceId);
    // How many comments the item has; -1 for an item nothing is known of.
    int64_t count(const std::string& sourceType, const std::string& sourceId) const;
    // The server keeps the comments alive from then on.
    void serve(FakeSchoolServer& server);

private:
    static std::string key(const std::string& sourceType, const std::string& sourceId);
    // Why the comment is refused; empty when it can be taken.
    std::string refusal(const RecordedRequest& request) const;
    Value addComment(const RecordedRequest& request);
    Value page(const RecordedRequest& request, int64_t& total) const;

    std::shared_ptr<const KnownAccounts> accounts_;
    IsItem isItem_;
    mutable std::mutex mutex_;
    // Newest first.
    std::map<std::string, std::vector<Value>> comments_;
    int64_t nextId_ = 9001;
};

namespace DemoSchool {

// The moment the chat's waiting messages lead up to, in milliseconds since 1970: 09:00 of
// 1 September 2026 at the school (UTC+8), the autumn term's first morning. Fixed rather than the
// school's start, so that a school started again hands out the very messages an earlier one did,
// and a phone that keeps them shows each once.
inline constexpr int64_t kChatWaitingUntil = 1788224400000;

// The time `minutes` before kChatWaitingUntil, in milliseconds since 1970.
constexpr int64_t chatWaitingTime(int minutes) {
    return kChatWaitingUntil - int64_t{minutes} * 60000;
}

// A comment on resource 501 (函数的单调性讲义) that the student's activity feed reports too, as its
// notice quotes it.
struct NoticedComment {
    int64_t userId;
    std::string userName;
    std::string text;
    // Before kChatWaitingUntil.
    int minutesEarlier;
};
// Oldest first: 张小雨's question, then 李老师's answer to it.
const std::vector<NoticedComment>& noticedComments();

// The noticed comments on resource 501, none on resource 503, and one each on the channel test
// 受力分析小测 and the channel video 受力分析专题 at `createTime`. The authors are the school's own
// people, under the user ids their class lists give them.
std::shared_ptr<DemoSchoolComments> seedComments(FakeSchoolServer& server, const std::string& createTime,
                                                 std::shared_ptr<const KnownAccounts> accounts,
                                                 DemoSchoolComments::IsItem isItem);

}  // namespace DemoSchool
