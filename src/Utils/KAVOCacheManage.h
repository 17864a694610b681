#pragma once

#include <map>
#include <string>

// The helper of the cached study lists: it empties the current user's cached resource, video and
// test rows so that those lists load afresh, and keeps the portrait URLs that rows showing other
// users look up by user id, in memory, for as long as the signed-in account's session lasts
// (AccountSession).
class KAVOCacheManage {
public:
    // The current session's; safe to ask from several threads at once.
    static KAVOCacheManage& sharedInstance();

    KAVOCacheManage(const KAVOCacheManage&) = delete;
    KAVOCacheManage& operator=(const KAVOCacheManage&) = delete;

    // Starts the deletion of the current user's cached list rows (resources, then videos, then
    // tests, each in its own background save) and returns at once. Other users' rows and the
    // list stamps stay. Main thread.
    void clearCache();

    // User id to portrait URL; read and written by its callers on the main thread.
    std::map<std::string, std::string> portraitDict;

private:
    friend class AccountSession;
    KAVOCacheManage() = default;
};
