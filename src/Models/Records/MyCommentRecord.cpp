/*
 * Describes a comment or praise notice to the store, once per process, so that the activity feed
 * can fetch and sort such rows by attribute.
 */
#include "Models/Records/MyCommentRecord.h"

const EntityDescription& MyCommentRecord::entityDescription() {
    // The feed's query in `currentUserActivityItems()` sorts by the text "time", so that
    // attribute's name must match the query.
    static const EntityDescription entity = EntityDescription::describe<MyCommentRecord>(
        "MyCommentRecord",
        {STORE_ATTRIBUTE(MyCommentRecord, commentContent), STORE_ATTRIBUTE(MyCommentRecord, commentType),
         STORE_ATTRIBUTE(MyCommentRecord, filePath), STORE_ATTRIBUTE(MyCommentRecord, isRead),
         STORE_ATTRIBUTE(MyCommentRecord, msgType), STORE_ATTRIBUTE(MyCommentRecord, myId),
         STORE_ATTRIBUTE(MyCommentRecord, name), STORE_ATTRIBUTE(MyCommentRecord, praiseContent),
         STORE_ATTRIBUTE(MyCommentRecord, resId), STORE_ATTRIBUTE(MyCommentRecord, resourceName),
         STORE_ATTRIBUTE(MyCommentRecord, sourceAttr), STORE_ATTRIBUTE(MyCommentRecord, sourceType),
         STORE_ATTRIBUTE(MyCommentRecord, time), STORE_ATTRIBUTE(MyCommentRecord, uid)});
    return entity;
}
