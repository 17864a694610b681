/*
 * Ties the resource record and model to the shared list cache.
 */
#include "View-Models/Data/ResourceListCache.h"

#include "Models/Items/DataListModel.h"
#include "Models/Records/DataListRecord.h"

KAVOListCacheRoles resourceListCacheRoles() {
    return listCacheRolesOf<DataListRecord, DataListModel>(
        "resourceId", &CacheInfoRecord::dataLastTimeStamp, &CacheInfoRecord::dataCurrentTimeStamp,
        [](const DataListModel& resource) {
            // A resource without an id gives an empty Value, not a made-up number.
            return resource.resourceId ? Value(*resource.resourceId) : Value();
        });
}
