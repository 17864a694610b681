/*
 * Describes the enrolment cart's entry to the store through one description, created on first use
 * and shared by all callers.
 */
#include "Models/Records/MyClassRecord.h"

const EntityDescription& MyClassRecord::entityDescription() {
    // Each attribute is named through the class member itself, so renaming a field in the header
    // means changing its entry here too.
    static const EntityDescription entity = EntityDescription::describe<MyClassRecord>(
        "MyClassRecord",
        {STORE_ATTRIBUTE(MyClassRecord, myId), STORE_ATTRIBUTE(MyClassRecord, classcode),
         STORE_ATTRIBUTE(MyClassRecord, classname), STORE_ATTRIBUTE(MyClassRecord, schoolId),
         STORE_ATTRIBUTE(MyClassRecord, beginDate), STORE_ATTRIBUTE(MyClassRecord, endDate),
         STORE_ATTRIBUTE(MyClassRecord, fee), STORE_ATTRIBUTE(MyClassRecord, printAddress),
         STORE_ATTRIBUTE(MyClassRecord, printTime), STORE_ATTRIBUTE(MyClassRecord, classStatus),
         STORE_ATTRIBUTE(MyClassRecord, teacherNames), STORE_ATTRIBUTE(MyClassRecord, hot),
         STORE_ATTRIBUTE(MyClassRecord, memberCount), STORE_ATTRIBUTE(MyClassRecord, normalCount)});
    return entity;
}
