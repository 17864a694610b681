/*
 * Writes digest lines and generation stamps in background saves. Each function first finds the
 * user's row outside the save, and the block then fetches that row again in its own context.
 * Pointers to members choose the fields to write, so the same code can serve different lists.
 */
#include "Utils/StudyDigest.h"

#include "Platform/CoreData/CoreDataStack.h"
#include "Platform/Foundation/Log.h"
#include "Utils/KAVOUtil.h"

void saveStudyDigest(const std::string& userId, const StudyDigestFields& fields, const std::string& message,
                     const std::string& time) {
    std::optional<Date> date = KAVOUtil::convertTimeFromString(time);
    auto summary = HomePageRecord::findFirstOf(userId);
    if (!summary || !date) return;
    // The block captures copies, because it may run after the caller's arguments are gone.
    CoreDataStack::saveWithBlock(
        [summary, fields, message, when = date->timePoint()](Context& context) {
            if (auto record = summary->inContext(context)) {
                (*record).*fields.message = message;
                (*record).*fields.time = when;
                (*record).*fields.count = std::string("0");
            }
        },
        [](bool, const std::string&) { logLine("存储新系统消息成功"); });
}

void saveCurrentGenerationStamp(const std::string& userId, std::string CacheInfoRecord::*currentStamp,
                                const std::string& stamp) {
    auto cache = CacheInfoRecord::findFirstOf(userId);
    CoreDataStack::saveWithBlock([cache, userId, currentStamp, stamp](Context& context) {
        auto record = cache ? cache->inContext(context) : nullptr;
        // Tests cache, not record: a row that was found before but is missing from this context is
        // not made anew.
        if (!cache) {
            record = CacheInfoRecord::createEntity(context);
            record->myId = userId;
        }
        if (record) (*record).*currentStamp = stamp;
    });
}
