/*
 * Describes a cached resource row to the store, binding the class's fields to attributes in one
 * table that is built on the first call and then shared. The owner and the generation stamp are
 * stored beside the resource's own fields, so rows of several users and generations can lie in one
 * entity.
 */
#include "Models/Records/DataListRecord.h"

const EntityDescription& DataListRecord::entityDescription() {
    // A field added to the class needs its entry here too, or the description does not cover it.
    // The field's type matters as well: `schoolId`, `sourceId` and `isRead` are integers here but
    // text in ExamListRecord. Read through recordPropertiesFromReply, a "12" would become the
    // number 12 for this entity and stay the text "12" for that one.
    static const EntityDescription entity = EntityDescription::describe<DataListRecord>(
        "DataListRecord", {STORE_ATTRIBUTE(DataListRecord, myId),
                           STORE_ATTRIBUTE(DataListRecord, attribute),
                           STORE_ATTRIBUTE(DataListRecord, classcode),
                           STORE_ATTRIBUTE(DataListRecord, classname),
                           STORE_ATTRIBUTE(DataListRecord, createTime),
                           STORE_ATTRIBUTE(DataListRecord, keyColor),
                           STORE_ATTRIBUTE(DataListRecord, keyWord),
                           STORE_ATTRIBUTE(DataListRecord, resourceExtension),
                           STORE_ATTRIBUTE(DataListRecord, resourceName),
                           STORE_ATTRIBUTE(DataListRecord, resourcePreviewUrl),
                           STORE_ATTRIBUTE(DataListRecord, resourceTypeName),
                           STORE_ATTRIBUTE(DataListRecord, resourceUrl),
                           STORE_ATTRIBUTE(DataListRecord, subject),
                           STORE_ATTRIBUTE(DataListRecord, commentedCount),
                           STORE_ATTRIBUTE(DataListRecord, downLoadCount),
                           STORE_ATTRIBUTE(DataListRecord, hasPraised),
                           STORE_ATTRIBUTE(DataListRecord, hasStored),
                           STORE_ATTRIBUTE(DataListRecord, id),
                           STORE_ATTRIBUTE(DataListRecord, isRead),
                           STORE_ATTRIBUTE(DataListRecord, praisedCount),
                           STORE_ATTRIBUTE(DataListRecord, resourceId),
                           STORE_ATTRIBUTE(DataListRecord, resourceType),
                           STORE_ATTRIBUTE(DataListRecord, schoolId),
                           STORE_ATTRIBUTE(DataListRecord, sourceId),
                           STORE_ATTRIBUTE(DataListRecord, storedCount),
                           STORE_ATTRIBUTE(DataListRecord, viewCount),
                           STORE_ATTRIBUTE(DataListRecord, requestTimeStamp)});
    return entity;
}
