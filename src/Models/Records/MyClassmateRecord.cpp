/*
 * Supplies the store's description of a classmate row, built once on demand and then shared.
 */
#include "Models/Records/MyClassmateRecord.h"

const EntityDescription& MyClassmateRecord::entityDescription() {
    // `myId` has to stay in the list: `ownerAttribute` refers to the owner by that same name.
    static const EntityDescription entity = EntityDescription::describe<MyClassmateRecord>(
        "MyClassmateRecord",
        {STORE_ATTRIBUTE(MyClassmateRecord, myId), STORE_ATTRIBUTE(MyClassmateRecord, code),
         STORE_ATTRIBUTE(MyClassmateRecord, email), STORE_ATTRIBUTE(MyClassmateRecord, name),
         STORE_ATTRIBUTE(MyClassmateRecord, nickName), STORE_ATTRIBUTE(MyClassmateRecord, portraitUrl),
         STORE_ATTRIBUTE(MyClassmateRecord, schoolId), STORE_ATTRIBUTE(MyClassmateRecord, sex),
         STORE_ATTRIBUTE(MyClassmateRecord, userId)});
    return entity;
}
