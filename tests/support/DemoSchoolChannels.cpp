/*
 * Serves the school's subscription channels: the list an account follows, a search by name, follow
 * and unfollow, and each channel's pages of files. The follow calls change one FollowBook shared
 * by the responders, and the two list calls read it, so a change shows in the next list. File rows
 * are built once at seeding, when the files they point to are also put on the server. Channels are
 * referred to by their position in the table throughout.
 */
#include "support/DemoSchoolChannels.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "support/DemoSchoolReplies.h"
#include "support/DemoSchoolVideos.h"
#include "support/SchoolServices.h"

namespace {

using DemoSchoolReplies::course;
using DemoSchoolReplies::kSchoolId;
using DemoSchoolReplies::signedCourse;
using SchoolServices::kSubscribPath;

// Who follows which channel, changed by follow and unfollow; the bound student starts with the
// first two. Replies run on the server's threads.
class FollowBook {
public:
    // Each given id starts with the first two channels, so the table must hold at least two. No
    // lock is taken, as no other thread can know the object yet.
    explicit FollowBook(const std::vector<std::string>& boundIds) {
        for (const std::string& id : boundIds)
            codes_[id] = {DemoSchool::channels()[0].code, DemoSchool::channels()[1].code};
    }

    bool follows(const std::string& userId, const std::string& code) const {
        std::lock_guard lock(mutex_);
        // find is used and not the index operator, which would add an entry for an unknown user
        // and is not allowed in a const method. An unknown user simply follows nothing.
        auto found = codes_.find(userId);
        return found != codes_.end() && found->second.count(code) > 0;
    }
    // Repeating a call changes nothing: inserting a code twice keeps one, and erasing an absent
    // code does nothing. An unfollow by an unknown user leaves an empty set, which reads the same
    // as no entry.
    void set(const std::string& userId, const std::string& code, bool following) {
        std::lock_guard lock(mutex_);
        if (following) {
            codes_[userId].insert(code);
        } else {
            codes_[userId].erase(code);
        }
    }

private:
    // Guards codes_, and is mutable so that the const follows can lock it too.
    mutable std::mutex mutex_;
    std::map<std::string, std::set<std::string>> codes_;
};

// Id is the position plus one, so the first channel is 1. The caller says whether it is followed;
// FansNum comes from the table and does not move with follows.
Value followBookRow(size_t index, const std::string& created, bool followed) {
    const DemoSchool::Channel& c = DemoSchool::channels()[index];
    return Value::Dictionary{{"Id", static_cast<int64_t>(index + 1)},
                             {"Code", c.code},
                             {"Name", c.name},
                             {"KeyWord", c.keyWord},
                             {"KeyColor", std::to_string(c.keyColor)},
                             {"FansNum", c.fans},
                             {"Description", c.desc},
                             {"Created", created},
                             {"SchoolId", kSchoolId},
                             {"IsRecommended", 0},
                             {"AttentionNum", Value()},
                             {"HasSubscribed", followed ? 1 : 0}};
}

// The channels the asking account follows, and the search: every channel whose name holds the
// keyword (all for none), with whether the account follows it.
void seedFollowing(FakeSchoolServer& server, const std::shared_ptr<FollowBook>& book,
                   const std::string& created) {
    server.reply(kSubscribPath, "GetSubscribtionListByUserId",
                 signedCourse([book, created](const RecordedRequest& request) {
                     std::string userId = request.field("userid").value_or("");
                     Value::Array followed;
                     for (size_t i = 0; i < DemoSchool::channels().size(); ++i) {
                         if (book->follows(userId, DemoSchool::channels()[i].code))
                             followed.push_back(followBookRow(i, created, true));
                     }
                     return course(followed);
                 }));
    server.reply(kSubscribPath, "GetSubscribtionListByFuzzyQuery",
                 signedCourse([book, created](const RecordedRequest& request) {
                     std::string keyword = request.field("fuzzy").value_or("");
                     std::string userId = request.field("userid").value_or("");
                     Value::Array found;
                     for (size_t i = 0; i < DemoSchool::channels().size(); ++i) {
                         const DemoSchool::Channel& c = DemoSchool::channels()[i];
                         // An empty keyword is found at position 0 of each name, which is how a
                         // search without one returns all channels.
                         if (c.name.find(keyword) == std::string::npos) continue;
                         found.push_back(followBookRow(i, created, book->follows(userId, c.code)));
                     }
                     return course(found);
                 }));
    for (bool following : {true, false}) {
        // One loop registers both calls; each responder captures its own value of following, so
        // the first adds and the second removes.
        server.reply(kSubscribPath, following ? "AddAttention" : "CancelAttention",
                     signedCourse([book, following](const RecordedRequest& request) {
                         std::string code = request.field("subcribcode").value_or("");
                         bool known =
                             std::any_of(DemoSchool::channels().begin(), DemoSchool::channels().end(),
                                         [&](const DemoSchool::Channel& c) { return c.code == code; });
                         // An unknown code is refused with State 0 before the book is touched, so
                         // the book holds only codes from the channel table.
                         if (!known) return course(Value(), 0, "订阅号不存在");
                         book->set(request.field("userid").value_or(""), code, following);
                         return course(Value());
                     }));
    }
}

// One file of a channel's page, stored on the file host under "/Resources/files/channel/<code>/".
struct PageFile {
    int id;
    // Position in channels(), not a code, so it must stay below that table's size and reordering
    // the channels moves the files.
    size_t channel;
    std::string name;
    int fileType;  // 1 document or audio, 2 video, 3 test
    std::string extension;
};

// Newest first.
const std::vector<PageFile>& pageFiles() {
    // The first entry takes its id and name from DemoSchoolVideos, so the page follows any change
    // made there. The others are fixed, and the order here is the order on the page.
    static const std::vector<PageFile> list{
        {DemoSchoolVideos::channelVideo().fileId, 0, DemoSchoolVideos::channelVideo().name, 2, "mp4"},
        {610, 0, "受力分析小测", 3, ""},
        {608, 0, "受力分析精讲", 1, "mp3"},
        {601, 0, "电磁感应易错题精讲", 1, "pdf"},
        {603, 0, "动量守恒微课", 2, "mp4"},
        {602, 1, "英语听说第一讲", 1, "mp3"},
        {604, 1, "高考听力真题解析", 1, "pdf"},
        {606, 2, "函数零点问题", 1, "pdf"},
    };
    return list;
}

Value pageFileRow(const PageFile& f, const FakeSchoolServer& server) {
    const DemoSchool::Channel& c = DemoSchool::channels()[f.channel];
    std::string path = "/channel/" + c.code + "/";
    // File 601 of SUB01 becomes "sub-601", stored under
    // "/Resources/files/channel/SUB01/sub-601.pdf". Its other ids are offsets of the same number:
    // 1601, 2601 and 3601.
    std::string systemName = "sub-" + std::to_string(f.id);
    return Value::Dictionary{
        {"Id", f.id + 1000},
        {"SubScriberFileId", f.id + 2000},
        {"FileId", f.id},
        {"FileType", f.fileType},
        {"FileName", f.name},
        {"ExtenName", f.extension},
        {"FilePath", path},
        {"SystemName", systemName},
        // A test is answered by the test service, not kept as a file.
        {"FileUrl",
         f.fileType == 3 ? "" : server.url("/Resources/files" + path + systemName + "." + f.extension)},
        {"SourceId", f.id + 3000},
        {"ClassCode", ""},
        {"KeyColor", c.keyColor},
        {"KeyWord", c.keyWord},
        {"Subject", c.keyWord},
        {"ShareTime", "2016-10-12 09:00:00"},
        {"BeginDate", f.fileType == 3 ? DemoSchoolReplies::daysFromNow(-1) : ""},
        {"EndDate", f.fileType == 3 ? DemoSchoolReplies::daysFromNow(7) : ""},
        {"IsView", 0},
        {"ViewCount", 30},
        {"LimitViewCount", 5},
        {"MyViewCount", 2},
        {"CommentedCount", 1},
        {"StoredCount", 2},
        {"PraisedCount", 4},
        {"HasStored", 0},
        {"HasPraised", false},
        {"DownLoadCount", 3}};
}

// A channel's page of files, ten a page; past the last file every page is empty.
void seedChannelPages(FakeSchoolServer& server) {
    // rows runs parallel to pageFiles(), and the page responder relies on rows[i] belonging to
    // entry i. That is why a test's row is added as well, before the check that skips storing a
    // file for it.
    std::vector<Value> rows;
    for (const PageFile& f : pageFiles()) {
        Value row = pageFileRow(f, server);
        rows.push_back(row);
        // Cutting the base address off the row's FileUrl leaves the path to register. A test has
        // an empty FileUrl, and taking a substring past its end would throw, so tests must be
        // skipped.
        if (f.fileType != 3)
            server.reply(row["FileUrl"].string().substr(server.baseURL().size()),
                         ScriptedReply::raw(200, "application/octet-stream", "demo file " + f.name));
    }
    server.reply(
        kSubscribPath, "GetSubscriberFileListBySubscriberCode",
        signedCourse([rows](const RecordedRequest& request) {
            std::string code = request.field("subScriberCode").value_or("");
            // Pages count from 1, and a missing, zero or negative index is treated as the first.
            int64_t index = std::max<int64_t>(1, Value(request.field("pageindex").value_or("1")).integer());
            const int64_t size = 10;
            std::vector<Value> ofChannel;
            for (size_t i = 0; i < rows.size(); ++i) {
                if (DemoSchool::channels()[pageFiles()[i].channel].code == code) ofChannel.push_back(rows[i]);
            }
            Value::Array page;
            // Page 1 starts at 0 and page 2 at 10. SUB01 has five files, so page 1 returns them
            // all and page 2 starts past the end and stays empty.
            for (int64_t i = (index - 1) * size;
                 i < static_cast<int64_t>(ofChannel.size()) && static_cast<int64_t>(page.size()) < size; ++i)
                page.push_back(ofChannel[static_cast<size_t>(i)]);
            return course(page);
        }));
}

}  // namespace

namespace DemoSchool {

const std::vector<Channel>& channels() {
    // Order carries meaning here: new followers get the first two entries, page files point at
    // positions, and the Id sent out is the position plus one. Append new channels at the end.
    static const std::vector<Channel> list{
        {"SUB01", "物理名师订阅号", "高物", 2, 1280, "名师带你攻克高中物理难点"},
        {"SUB02", "英语听说订阅号", "高英", 4, 960, "每天十分钟，练出好听力"},
        {"SUB03", "数学思维订阅号", "高数", 1, 2048, "一题多解，打开数学思路"},
    };
    return list;
}

void seedChannels(FakeSchoolServer& server, const std::vector<std::string>& followerIds,
                  const std::string& created) {
    // The book is made anew for each seeding and held by the responders through the shared
    // pointer, so it outlives this call and follows do not carry over to another seeding.
    seedFollowing(server, std::make_shared<FollowBook>(followerIds), created);
    seedChannelPages(server);
}

}  // namespace DemoSchool
