/*
 * Refreshes the stored study summary with what the course service has published since the user
 * last loaded each list. requestMessage takes the window starts from the cache record, asks for
 * all three list kinds in one call, and hands the reply to saveStatistics, which parses it and
 * writes the summary record in a save block. The signal carries no value: callers read the record
 * after completion. Failures are logged and also end in completion, not in an error.
 */
#include <optional>
#include <string>
#include <vector>

#include "Categories/Network/KAVOEngine.h"
#include "Models/CurrentAccount.h"
#include "Models/Records/AccountRecord.h"
#include "Models/Records/CacheInfoRecord.h"
#include "Models/Records/HomePageRecord.h"
#include "Platform/CoreData/CoreDataStack.h"
#include "Platform/Foundation/Log.h"
#include "Utils/KAVOUtil.h"
#include "View-Models/Study/StudyViewModel.h"

namespace {

constexpr const char* kUnboundSchoolId = "0";

// The newest item of one list kind, as the statistics reply names it.
struct Latest {
    // Selects the group of summary fields in write(): 1 data, 2 video, 3 exam.
    int64_t fileType = 0;
    std::string name;
    std::string count;
    std::optional<Clock::TimePoint> created;
};

// Parsed on the main thread, where the device's time zone is read; written in the background.
std::vector<Latest> latestOf(const Value& payload) {
    std::vector<Latest> entries;
    if (!payload.isArray()) return entries;
    for (const Value& entry : payload.array()) {
        std::optional<Date> created = KAVOUtil::convertTimeFromString(entry["Created"].string());
        entries.push_back({entry["FileType"].integer(), entry["FileName"].string(),
                           std::to_string(entry["TotalCount"].integer()),
                           created ? std::optional(created->timePoint()) : std::nullopt});
    }
    return entries;
}

// The switch only picks the fields; `put` takes them by reference and copies name, count and time
// in. An entry with type 2, name "A" and count 3 sets videoMessage to "A" and videoCount to "3".
void write(HomePageRecord& summary, const Latest& latest) {
    auto put = [&latest](std::string& message, std::string& count, std::optional<Clock::TimePoint>& time) {
        message = latest.name;
        count = latest.count;
        time = latest.created;
    };
    switch (latest.fileType) {
        case 1:
            put(summary.dataMessage, summary.dataCount, summary.dataTime);
            break;
        case 2:
            put(summary.videoMessage, summary.videoCount, summary.videoTime);
            break;
        case 3:
            put(summary.examMessage, summary.examCount, summary.examTime);
            break;
        // Any other type leaves the record untouched.
        default:
            break;
    }
}

// Each window starts where the user last loaded that list (the lists write their current stamps),
// or at the epoch before the user has ever loaded it.
struct Windows {
    std::string dataStart;
    std::string videoStart;
    std::string examStart;
};

Windows windowsOf(const std::string& userId) {
    auto start = [](const std::string& stamp) {
        return KAVOUtil::convertTimeStamp(stamp.empty() ? "0" : stamp);
    };
    auto cache = CacheInfoRecord::findFirstOf(userId);
    // The first call for a user also creates the cache record, whose stamps the lists fill later.
    // The result does not depend on that save: all three windows start at the epoch.
    if (!cache) {
        CoreDataStack::saveWithBlock(
            [userId](Context& context) { CacheInfoRecord::createEntity(context)->myId = userId; });
        return {start(""), start(""), start("")};
    }
    return {start(cache->dataCurrentTimeStamp), start(cache->videoCurrentTimeStamp),
            start(cache->examCurrentTimeStamp)};
}

void saveStatistics(const std::string& userId, const Value& payload, Subscriber<Value> subscriber) {
    std::vector<Latest> entries = latestOf(payload);
    CoreDataStack::saveWithBlock(
        [userId, entries](Context& context) {
            auto summary = HomePageRecord::findFirstOf(userId, context);
            // Without a summary record nothing is written, yet the signal still completes.
            if (!summary) return;
            // An empty reply resets the three counts but keeps the last names and times. A reply
            // with entries changes only the kinds it names.
            if (entries.empty()) {
                summary->dataCount = summary->videoCount = summary->examCount = "0";
                return;
            }
            for (const Latest& latest : entries) write(*summary, latest);
        },
        [subscriber](bool, const std::string&) { subscriber.sendCompleted(); });
}

}  // namespace

Signal<Value> StudyViewModel::requestMessage() const {
    return Signal<Value>::create([](Subscriber<Value> subscriber) {
        std::string userId = CurrentAccount::userId();
        auto account = CurrentAccount::record();
        std::string schoolId = kUnboundSchoolId;
        OptionalText studentCode;
        if (account && account->type != AccountRecord::unboundType) {
            schoolId = std::to_string(account->schoolId);
            studentCode = account->code;
        }
        Windows windows = windowsOf(userId);
        // Taken once, so the three windows end at the same moment.
        std::string now = KAVOUtil::convertTimeStamp(KAVOUtil::getCurrentTimeStamp());
        KAVOEngine::shareManager().gainLatestResourceVideoExamStatistics(
            schoolId, studentCode, userId, windows.dataStart, now, windows.videoStart, now, windows.examStart,
            now,
            [userId, subscriber](int, int resultCode, const Value& message, const Value& payload) {
                if (resultCode != 1) {
                    logLine("获取首页列表刷新数据失败：" + message.string());
                    subscriber.sendCompleted();
                    return;
                }
                saveStatistics(userId, payload, subscriber);
            },
            [subscriber](int, const HttpError&) {
                logLine("网络请求失败");
                subscriber.sendCompleted();
            });
        return Disposable();
    });
}
