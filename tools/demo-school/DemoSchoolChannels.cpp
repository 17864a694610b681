/*
 * Answers the channel requests of the fake school from two fixed tables, one of channels and one
 * of files that point to a channel by its position. seedChannels() makes one FollowBook and hands
 * it to both seeders, whose reply handlers hold it by shared pointer, so a follow taken by one
 * reply shows in the next list asked for. The file rows come ready-made from channelFileRows(),
 * which has to run first; they then feed the served files, the praise counts and both file lists.
 * The handlers run after seeding has returned, so they keep copies of the rows and not references.
 */
#include "demo-school/DemoSchoolChannels.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "demo-school/DemoSchoolPlayback.h"
#include "demo-school/DemoSchoolReplies.h"
#include "demo-school/DemoSchoolVideos.h"
#include "demo-school/SchoolServices.h"

namespace {

using DemoSchool::HoursAgo;
using DemoSchoolReplies::course;
using DemoSchoolReplies::kSchoolId;
using DemoSchoolReplies::signedCourse;
using SchoolServices::kSubscribPath;

// Who follows which channel, changed by follow and unfollow; the bound student starts with the
// first two. Replies run on the server's threads.
class FollowBook {
public:
    // Each bound id gets a set of its own. Positions 0 and 1 of channels() are read, so that table
    // has to hold at least two channels.
    FollowBook(const std::vector<std::string>& boundIds, std::shared_ptr<const KnownAccounts> accounts)
        : accounts_(std::move(accounts)) {
        for (const std::string& id : boundIds)
            codes_[id] = {DemoSchool::channels()[0].code, DemoSchool::channels()[1].code};
    }

    bool follows(const std::string& userId, const std::string& code) const {
        std::lock_guard lock(mutex_);
        // find() and not [], which would add an entry and cannot be used on a const map. An id
        // without an entry follows nothing.
        auto found = codes_.find(userId);
        return found != codes_.end() && found->second.count(code) > 0;
    }
    // False for an account the school does not know.
    bool set(const std::string& userId, const std::string& code, bool following) {
        if (!accounts_->contains(userId)) return false;
        std::lock_guard lock(mutex_);
        // Both changes can be repeated: the set keeps a code once, and erasing one that is not
        // there does nothing. The answer is true even then, as it tells that the account is known,
        // not that something changed.
        if (following) {
            codes_[userId].insert(code);
        } else {
            codes_[userId].erase(code);
        }
        return true;
    }

private:
    std::shared_ptr<const KnownAccounts> accounts_;
    // Guards codes_; mutable so that the const follows() can lock it.
    mutable std::mutex mutex_;
    std::map<std::string, std::set<std::string>> codes_;
};

// `index` is a position in channels() and is not range-checked. The row's Id is one more, so SUB01
// at position 0 goes out as Id 1. KeyColor is text here but a number in channelFileRow().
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
                     // Walks the table and not the account's set, so the list keeps the order of
                     // channels().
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
                         // An empty keyword is found at position 0 of each name, so it passes all
                         // channels; "英语" passes SUB02 alone.
                         if (c.name.find(keyword) == std::string::npos) continue;
                         found.push_back(followBookRow(i, created, book->follows(userId, c.code)));
                     }
                     return course(found);
                 }));
    // `following` is captured by value, as the loop variable is gone when a request arrives.
    for (bool following : {true, false}) {
        server.reply(kSubscribPath, following ? "AddAttention" : "CancelAttention",
                     signedCourse([book, following](const RecordedRequest& request) {
                         std::string code = request.field("subcribcode").value_or("");
                         // FollowBook::set() takes any code as given, so without this check an
                         // account could follow a code that no channel has.
                         bool known =
                             std::any_of(DemoSchool::channels().begin(), DemoSchool::channels().end(),
                                         [&](const DemoSchool::Channel& c) { return c.code == code; });
                         if (!known) return course(Value(), 0, "订阅号不存在");
                         if (!book->set(request.field("userid").value_or(""), code, following))
                             return course(Value(), 0, "用户不存在");
                         return course(Value());
                     }));
    }
}

// One file of a channel, stored on the file host under "/Resources/files/channel/<code>/".
struct ChannelFile {
    int id;
    // Position in channels(); reordering that table would move the files to other channels.
    size_t channel;
    std::string name;
    int fileType;  // 1 document or audio, 2 video, 3 test
    std::string extension;
    double hoursAgo;
};

// Every channel's files, newest first: both the channel's own page and the list of the followed
// channels' files show these rows.
const std::vector<ChannelFile>& channelFiles() {
    const DemoSchoolVideos::ChannelVideo& video = DemoSchoolVideos::channelVideo();
    // Nothing here sorts the rows, so a new one is placed by its hours: 24 * 2 is 48 and stands
    // between 28 and 50. The row from channelVideo() is in order only while its hours lie between
    // 5 and 21.
    static const std::vector<ChannelFile> list{
        {602, 1, "英语听说第一讲", 1, "mp3", 5},
        {video.fileId, 0, video.name, 2, "mp4", video.hoursAgo},
        {610, 0, "受力分析小测", 3, "", 21},
        {608, 0, "受力分析精讲", 1, "mp3", 22},
        {601, 0, "电磁感应易错题精讲", 1, "pdf", 23},
        {603, 0, "动量守恒微课", 2, "mp4", 28},
        {606, 2, "函数零点问题", 1, "pdf", 24 * 2},
        {604, 1, "高考听力真题解析", 1, "pdf", 50},
        {605, 0, "受力分析十法", 1, "docx", 24 * 4},
    };
    return list;
}

// The other ids lie at fixed steps from the file's own: file 602 gets Id 1602, SubScriberFileId
// 2602 and SourceId 3602. It is named "sub-602" under "/channel/SUB02/", and FileUrl is built from
// these same parts.
Value channelFileRow(const ChannelFile& f, const FakeSchoolServer& server, const HoursAgo& hoursAgo) {
    const DemoSchool::Channel& c = DemoSchool::channels()[f.channel];
    std::string path = "/channel/" + c.code + "/";
    std::string systemName = "sub-" + std::to_string(f.id);
    // A test is answered by the test service: it has no file and no preview.
    bool test = f.fileType == 3;
    return Value::Dictionary{
        {"Id", f.id + 1000},
        {"SubScriberFileId", f.id + 2000},
        {"FileId", f.id},
        {"FileType", f.fileType},
        {"FileName", f.name},
        {"ExtenName", f.extension},
        {"FilePath", path},
        {"SystemName", systemName},
        {"FileUrl", test ? "" : server.url(DemoSchool::studyFilePath(path, systemName, f.extension))},
        {"ResourcePreviewUrl", test ? "" : server.url("/resource/previewUrl/" + std::to_string(f.id))},
        {"SourceId", f.id + 3000},
        {"ClassCode", ""},
        {"SubscribCode", c.code},
        {"Name", c.name},
        {"KeyColor", c.keyColor},
        {"KeyWord", c.keyWord},
        {"Subject", c.keyWord},
        {"ShareTime", hoursAgo(f.hoursAgo)},
        {"BeginDate", test ? DemoSchoolReplies::daysFromNow(-1) : ""},
        {"EndDate", test ? DemoSchoolReplies::daysFromNow(7) : ""},
        {"IsView", 0},
        {"ViewCount", 30},
        {"LimitViewCount", 10},
        {"MyViewCount", 0},
        {"CommentedCount", 0},
        {"StoredCount", 2},
        {"PraisedCount", 4},
        {"HasStored", 0},
        {"HasPraised", 0},
        {"DownLoadCount", 3}};
}

// The files of the channels the asking account follows, of the type it asks ("1" documents and
// audio, "2" videos, "3" tests; all but tests when it asks none), and each channel's own page.
// Past the last file every page is empty.
void seedChannelFiles(FakeSchoolServer& server, const std::shared_ptr<FollowBook>& book,
                      const std::vector<Value>& rows, const DemoSchool::ItemCounts& counts) {
    // Puts the files and previews behind the addresses the rows carry. Tests are passed over, as
    // channelFileRow() left their addresses empty.
    for (const Value& row : rows) {
        if (row["FileType"].integer() == 3) continue;
        std::string name = row["FileName"].string();
        DemoSchool::serveStudyFile(server, row["FilePath"].string(), row["SystemName"].string(),
                                   row["ExtenName"].string(), name);
        DemoSchool::servePreviewPage(server, row["ResourcePreviewUrl"].string(), name);
    }
    // The key arguments are the ones counts.rows() gets in both replies below, so a change has to
    // be made in all three places.
    counts.seedPraise(rows, "", "FileId");
    server.reply(kSubscribPath, "GetSubscriberFileListByUserId",
                 signedCourse([rows, book, counts](const RecordedRequest& request) {
                     std::string userId = request.field("userid").value_or("");
                     std::string fileType = request.field("fileType").value_or("");
                     std::vector<Value> wanted;
                     for (const Value& row : rows) {
                         // The book is asked at each request, so a new follow brings its files at
                         // once. A student who follows the first two channels and names no type
                         // gets seven of the nine rows: 606 belongs to SUB03 and 610 is a test.
                         if (!book->follows(userId, row["SubscribCode"].string())) continue;
                         // The request's type is text, so the row's number is compared in its text
                         // form.
                         bool ofType = fileType.empty() ? row["FileType"].integer() != 3
                                                        : row["FileType"].string() == fileType;
                         if (ofType) wanted.push_back(row);
                     }
                     // Paging comes after the filter, so pages are cut from the wanted rows alone,
                     // and the counts are added last, to the rows of that page.
                     return course(counts.rows(DemoSchoolReplies::pageOf(wanted, request, "FileName", "ShareTime"),
                                               "", "FileId", request));
                 }));
    server.reply(kSubscribPath, "GetSubscriberFileListBySubscriberCode",
                 signedCourse([rows, counts](const RecordedRequest& request) {
                     std::string code = request.field("subScriberCode").value_or("");
                     std::vector<Value> ofChannel;
                     // The follow book is not asked: a channel's page shows its files, tests
                     // included, to accounts that do not follow it. SUB03 gives 606 alone, an
                     // unknown code an empty list.
                     for (const Value& row : rows) {
                         if (row["SubscribCode"].string() == code) ofChannel.push_back(row);
                     }
                     return course(counts.rows(DemoSchoolReplies::pageOf(ofChannel, request, "FileName", "ShareTime"),
                                               "", "FileId", request));
                 }));
}

}  // namespace

namespace DemoSchool {

const std::vector<Channel>& channels() {
    // The order is part of the data: files and list Ids refer to positions, and the first two rows
    // are what a bound student starts with. A new channel belongs at the end.
    static const std::vector<Channel> list{
        {"SUB01", "物理名师订阅号", "高物", 2, 1280, "名师带你攻克高中物理难点"},
        {"SUB02", "英语听说订阅号", "高英", 4, 960, "每天十分钟，练出好听力"},
        {"SUB03", "数学思维订阅号", "高数", 1, 2048, "一题多解，打开数学思路"},
    };
    return list;
}

std::vector<Value> channelFileRows(const FakeSchoolServer& server, const HoursAgo& hoursAgo) {
    std::vector<Value> rows;
    for (const ChannelFile& f : channelFiles()) rows.push_back(channelFileRow(f, server, hoursAgo));
    return rows;
}

std::vector<std::string> channelVideoIds() {
    std::vector<std::string> ids;
    for (const ChannelFile& f : channelFiles()) {
        // Chosen by type and not by extension: this gives the id from channelVideo() and 603.
        if (f.fileType == 2) ids.push_back(std::to_string(f.id));
    }
    return ids;
}

void seedChannels(FakeSchoolServer& server, const std::vector<std::string>& followerIds,
                  const HoursAgo& hoursAgo, const std::vector<Value>& files, const ItemCounts& counts,
                  std::shared_ptr<const KnownAccounts> accounts) {
    auto book = std::make_shared<FollowBook>(followerIds, std::move(accounts));
    // One creation time for all channels: 24 * 100 = 2400 hours, a hundred days back.
    seedFollowing(server, book, hoursAgo(24 * 100));
    seedChannelFiles(server, book, files, counts);
}

}  // namespace DemoSchool
