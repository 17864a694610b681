/*
 * Sets up how the video list is cached: the shared template takes the record's timestamp fields
 * and a key function, where a video without an id yields a null key.
 */
#include "View-Models/Movie/MovieListCache.h"

#include "Models/Items/MovieListModel.h"
#include "Models/Records/MovieListRecord.h"

KAVOListCacheRoles movieListCacheRoles() {
    auto roles = listCacheRolesOf<MovieListRecord, MovieListModel>(
        "videoId", &CacheInfoRecord::videoLastTimeStamp, &CacheInfoRecord::videoCurrentTimeStamp,
        [](const MovieListModel& video) { return video.videoId ? Value(*video.videoId) : Value(); });
    roles.topUpWhenPreviousHoldsMore = true;
    roles.askAfterPreviousGenerationPage = true;
    return roles;
}
