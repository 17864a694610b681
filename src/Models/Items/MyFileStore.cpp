/*
 * Turns one entry of the favourites reply into a model in two stages. The mapping pairs each
 * property with its capitalised reply key and repairs the two values that may arrive in another
 * form, fileType and storedCount. didBuild then adds what the mapping cannot supply: the current
 * user's id and a storedCount where there is still none. ViewInteractiveModel later copies the
 * counters, so a value left absent here stays absent in some of them.
 */
#include "Models/Items/MyFileStore.h"

#include "Models/Items/ModelTransformers.h"
#include "Models/SessionKeychain.h"

// A property needs an entry in both lists to be read under its capitalised key: the first binds
// the member to a property name, the second gives that name its key. The member itemClassName is
// bound as "className", so the second list must use that name and not the member's. myId has no
// entry in the second list, as its value comes from didBuild.
const JsonModelMapping& MyFileStore::mapping() {
    // Transformers are attached by property name, not by reply key, hence "fileType" and not
    // "FileType". A fileType of "2" becomes 2 and a number passes as it is. For storedCount, null
    // and "" become 0 and "12" becomes 12; praiseCount has no such conversion.
    static const JsonModelMapping table =
        JsonModelMapping({MODEL_PROPERTY(MyFileStore, myId),
                          MODEL_PROPERTY(MyFileStore, attribute),
                          MODEL_PROPERTY(MyFileStore, classCode),
                          modelProperty<&MyFileStore::itemClassName>("className"),
                          MODEL_PROPERTY(MyFileStore, commentedCount),
                          MODEL_PROPERTY(MyFileStore, createdDate),
                          MODEL_PROPERTY(MyFileStore, endDate),
                          MODEL_PROPERTY(MyFileStore, downLoadCount),
                          MODEL_PROPERTY(MyFileStore, fileExt),
                          MODEL_PROPERTY(MyFileStore, fileId),
                          MODEL_PROPERTY(MyFileStore, fileName),
                          MODEL_PROPERTY(MyFileStore, fileStoreId),
                          MODEL_PROPERTY(MyFileStore, fileType),
                          MODEL_PROPERTY(MyFileStore, keyColor),
                          MODEL_PROPERTY(MyFileStore, keyWord),
                          MODEL_PROPERTY(MyFileStore, ratedCount),
                          MODEL_PROPERTY(MyFileStore, resourcePath),
                          MODEL_PROPERTY(MyFileStore, schoolId),
                          MODEL_PROPERTY(MyFileStore, storedCount),
                          MODEL_PROPERTY(MyFileStore, praiseCount),
                          MODEL_PROPERTY(MyFileStore, subscribedFileId),
                          MODEL_PROPERTY(MyFileStore, subscribedName),
                          MODEL_PROPERTY(MyFileStore, subscriberCode),
                          MODEL_PROPERTY(MyFileStore, systemName),
                          MODEL_PROPERTY(MyFileStore, videoId),
                          MODEL_PROPERTY(MyFileStore, viewCount),
                          MODEL_PROPERTY(MyFileStore, isView),
                          MODEL_PROPERTY(MyFileStore, hasPraised),
                          MODEL_PROPERTY(MyFileStore, hasStored)},
                         {{"attribute", "Attribute"},
                          {"classCode", "ClassCode"},
                          {"className", "ClassName"},
                          {"commentedCount", "CommentedCount"},
                          {"createdDate", "CreatedDate"},
                          {"endDate", "EndDate"},
                          {"downLoadCount", "DownLoadCount"},
                          {"fileExt", "FileExt"},
                          {"fileId", "FileId"},
                          {"fileName", "FileName"},
                          {"fileStoreId", "FileStoreId"},
                          {"fileType", "FileType"},
                          {"keyColor", "KeyColor"},
                          {"keyWord", "KeyWord"},
                          {"ratedCount", "RatedCount"},
                          {"resourcePath", "ResourcePath"},
                          {"schoolId", "SchoolId"},
                          {"storedCount", "StoredCount"},
                          {"praiseCount", "PraiseCount"},
                          {"subscribedFileId", "SubscribedFileId"},
                          {"subscribedName", "SubscribedName"},
                          {"subscriberCode", "SubscriberCode"},
                          {"systemName", "SystemName"},
                          {"videoId", "VideoId"},
                          {"viewCount", "ViewCount"},
                          {"isView", "IsView"},
                          {"hasPraised", "HasPraised"},
                          {"hasStored", "HasStored"}})
            .transformer("fileType", {.forward = integerFromText})
            .transformer("storedCount", {.forward = countFromReply});
    return table;
}

// After this runs storedCount holds a value, whereas the other counters may still be absent and
// need a check before use.
void MyFileStore::didBuild() {
    // Assigned without a condition, so it replaces anything the mapping may have put there.
    myId = SessionKeychain::userId();
    // A favourite the reply gives without a count is counted as nobody's yet.
    if (!storedCount) storedCount = 0;
}
