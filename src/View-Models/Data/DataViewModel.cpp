/*
 * Gives the shared study list its resource settings: the title, the cache roles, the name key and
 * the home page fields for message, time and count.
 */
#include "View-Models/Data/DataViewModel.h"

#include "View-Models/Data/ResourceListCache.h"

StudyListViewModel::ListKind DataViewModel::listKind() const {
    return {.title = "资料",
            .cacheRoles = resourceListCacheRoles(),
            .isRead = "",
            .nameKey = "ResourceName",
            .message = &HomePageRecord::dataMessage,
            .time = &HomePageRecord::dataTime,
            .count = &HomePageRecord::dataCount};
}
