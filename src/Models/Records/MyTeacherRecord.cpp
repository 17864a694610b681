/*
 * Gives the store its description of a teacher row, made on the first call and returned by
 * reference afterwards.
 */
#include "Models/Records/MyTeacherRecord.h"

const EntityDescription& MyTeacherRecord::entityDescription() {
    // All the members of the class are listed, the owner's id first; extend the list along with
    // the header.
    static const EntityDescription entity = EntityDescription::describe<MyTeacherRecord>(
        "MyTeacherRecord",
        {STORE_ATTRIBUTE(MyTeacherRecord, myId), STORE_ATTRIBUTE(MyTeacherRecord, userId),
         STORE_ATTRIBUTE(MyTeacherRecord, code), STORE_ATTRIBUTE(MyTeacherRecord, email),
         STORE_ATTRIBUTE(MyTeacherRecord, name), STORE_ATTRIBUTE(MyTeacherRecord, nickName),
         STORE_ATTRIBUTE(MyTeacherRecord, phone), STORE_ATTRIBUTE(MyTeacherRecord, portraitUrl),
         STORE_ATTRIBUTE(MyTeacherRecord, rongYunId), STORE_ATTRIBUTE(MyTeacherRecord, schoolId),
         STORE_ATTRIBUTE(MyTeacherRecord, sex), STORE_ATTRIBUTE(MyTeacherRecord, status),
         STORE_ATTRIBUTE(MyTeacherRecord, topFlag)});
    return entity;
}
