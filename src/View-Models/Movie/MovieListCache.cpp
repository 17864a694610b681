#include "View-Models/Movie/MovieListCache.h"

#include "Models/Items/MovieListModel.h"
#include "Models/Records/MovieListRecord.h"
#include "Platform/CoreData/RecordMapper.h"

KAVOListCacheRoles movieListCacheRoles() {
    KAVOListCacheRoles roles;
    roles.entity = &MovieListRecord::entityDescription();
    roles.idAttribute = "videoId";
    roles.lastStamp = &CacheInfoRecord::videoLastTimeStamp;
    roles.currentStamp = &CacheInfoRecord::videoCurrentTimeStamp;
    roles.modelFromRow = [](const ManagedObject& row) -> ObjectPtr {
        static const RecordMapper<MovieListRecord> mapper;
        return JsonModel::modelWithDictionary<MovieListModel>(mapper.modelFromManagedObject(row));
    };
    roles.rowValuesOfModel = [](const Object& model) {
        return MovieListModel::mapping().dictionaryValue(model);
    };
    roles.idOfModel = [](const Object& model) {
        const auto& video = static_cast<const MovieListModel&>(model);
        return video.videoId ? Value(*video.videoId) : Value();
    };
    return roles;
}
