#pragma once

#include "Utils/KAVOListCache.h"

// The resource list's roles in the two-generation cache: DataListRecord rows of DataListModel
// items, keyed by `resourceId`, in the `dataLastTimeStamp` and `dataCurrentTimeStamp` generations.
KAVOListCacheRoles resourceListCacheRoles();
