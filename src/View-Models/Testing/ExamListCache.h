#pragma once

#include "Utils/KAVOListCache.h"

// The test list's roles in the two-generation cache: ExamListRecord rows of ExamListModel items,
// keyed by `examId`, in the `examLastTimeStamp` and `examCurrentTimeStamp` generations.
KAVOListCacheRoles examListCacheRoles();
