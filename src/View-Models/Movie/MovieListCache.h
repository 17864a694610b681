#pragma once

#include "Utils/KAVOListCache.h"

// The video list's roles in the two-generation cache: MovieListRecord rows of MovieListModel
// items, keyed by `videoId`, in the `videoLastTimeStamp` and `videoCurrentTimeStamp` generations.
KAVOListCacheRoles movieListCacheRoles();
