/*
 * Describes the stamps row to the store: the owner plus a last and a current stamp for each of the
 * data, video and exam lists, seven text attributes in all.
 */
#include "Models/Records/CacheInfoRecord.h"

const EntityDescription& CacheInfoRecord::entityDescription() {
    static const EntityDescription entity = EntityDescription::describe<CacheInfoRecord>(
        "CacheInfoRecord",
        {STORE_ATTRIBUTE(CacheInfoRecord, myId), STORE_ATTRIBUTE(CacheInfoRecord, dataLastTimeStamp),
         STORE_ATTRIBUTE(CacheInfoRecord, dataCurrentTimeStamp),
         STORE_ATTRIBUTE(CacheInfoRecord, videoLastTimeStamp),
         STORE_ATTRIBUTE(CacheInfoRecord, videoCurrentTimeStamp),
         STORE_ATTRIBUTE(CacheInfoRecord, examLastTimeStamp),
         STORE_ATTRIBUTE(CacheInfoRecord, examCurrentTimeStamp)});
    return entity;
}
