#include "View-Models/Data/ResourceListCache.h"

#include "Models/Items/DataListModel.h"
#include "Models/Records/DataListRecord.h"
#include "Platform/CoreData/RecordMapper.h"

KAVOListCacheRoles resourceListCacheRoles() {
    KAVOListCacheRoles roles;
    roles.entity = &DataListRecord::entityDescription();
    roles.idAttribute = "resourceId";
    roles.lastStamp = &CacheInfoRecord::dataLastTimeStamp;
    roles.currentStamp = &CacheInfoRecord::dataCurrentTimeStamp;
    roles.modelFromRow = [](const ManagedObject& row) -> ObjectPtr {
        static const RecordMapper<DataListRecord> mapper;
        return JsonModel::modelWithDictionary<DataListModel>(mapper.modelFromManagedObject(row));
    };
    roles.rowValuesOfModel = [](const Object& model) {
        return DataListModel::mapping().dictionaryValue(model);
    };
    roles.idOfModel = [](const Object& model) {
        const auto& resource = static_cast<const DataListModel&>(model);
        return resource.resourceId ? Value(*resource.resourceId) : Value();
    };
    return roles;
}
