#include "View-Models/Testing/ExamListCache.h"

#include "Models/Items/ExamListModel.h"
#include "Models/Records/ExamListRecord.h"
#include "Platform/CoreData/RecordMapper.h"

KAVOListCacheRoles examListCacheRoles() {
    KAVOListCacheRoles roles;
    roles.entity = &ExamListRecord::entityDescription();
    roles.idAttribute = "examId";
    roles.lastStamp = &CacheInfoRecord::examLastTimeStamp;
    roles.currentStamp = &CacheInfoRecord::examCurrentTimeStamp;
    roles.modelFromRow = [](const ManagedObject& row) -> ObjectPtr {
        static const RecordMapper<ExamListRecord> mapper;
        return JsonModel::modelWithDictionary<ExamListModel>(mapper.modelFromManagedObject(row));
    };
    roles.rowValuesOfModel = [](const Object& model) {
        return ExamListModel::mapping().dictionaryValue(model);
    };
    roles.idOfModel = [](const Object& model) {
        const auto& exam = static_cast<const ExamListModel&>(model);
        return exam.examId ? Value(*exam.examId) : Value();
    };
    roles.topUpWhenPreviousHoldsMore = true;
    roles.askAfterPreviousGenerationPage = true;
    return roles;
}
