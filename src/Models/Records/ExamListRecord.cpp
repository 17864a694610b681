/*
 * Describes a cached test row to the store, with its owner and generation stamp among the
 * attributes. The entries stand in no meaningful order.
 */
#include "Models/Records/ExamListRecord.h"

const EntityDescription& ExamListRecord::entityDescription() {
    // The three counts and the two flags `hasPraised` and `hasStored` are integers, and the other
    // attributes are text. Code that compares `examId` or `isRead` must therefore compare text,
    // where "10" sorts before "9".
    static const EntityDescription entity = EntityDescription::describe<ExamListRecord>(
        "ExamListRecord",
        {STORE_ATTRIBUTE(ExamListRecord, attribute),    STORE_ATTRIBUTE(ExamListRecord, myId),
         STORE_ATTRIBUTE(ExamListRecord, classcode),    STORE_ATTRIBUTE(ExamListRecord, classname),
         STORE_ATTRIBUTE(ExamListRecord, beginDate),    STORE_ATTRIBUTE(ExamListRecord, commentedCount),
         STORE_ATTRIBUTE(ExamListRecord, createTime),   STORE_ATTRIBUTE(ExamListRecord, endDate),
         STORE_ATTRIBUTE(ExamListRecord, examId),       STORE_ATTRIBUTE(ExamListRecord, examName),
         STORE_ATTRIBUTE(ExamListRecord, hasPraised),   STORE_ATTRIBUTE(ExamListRecord, hasStored),
         STORE_ATTRIBUTE(ExamListRecord, examListId),   STORE_ATTRIBUTE(ExamListRecord, isRead),
         STORE_ATTRIBUTE(ExamListRecord, praisedCount), STORE_ATTRIBUTE(ExamListRecord, schoolId),
         STORE_ATTRIBUTE(ExamListRecord, storedCount),  STORE_ATTRIBUTE(ExamListRecord, subject),
         STORE_ATTRIBUTE(ExamListRecord, keyColor),     STORE_ATTRIBUTE(ExamListRecord, keyWord),
         STORE_ATTRIBUTE(ExamListRecord, sourceId),     STORE_ATTRIBUTE(ExamListRecord, requestTimeStamp)});
    return entity;
}
