#include "Models/Items/ExamListModel.h"

#include "Models/SessionKeychain.h"

namespace {

// A number or a text, as its text; a null or any other kind stays absent.
Value textOfScalar(const Value& value) {
    if (value.isString()) return value;
    if (value.isNumber()) return value.string();
    return Value();
}

}  // namespace

const JsonModelMapping& ExamListModel::mapping() {
    static const JsonModelMapping table = [] {
        JsonModelMapping mapping(
            {MODEL_PROPERTY(ExamListModel, myId),         MODEL_PROPERTY(ExamListModel, attribute),
             MODEL_PROPERTY(ExamListModel, beginDate),    MODEL_PROPERTY(ExamListModel, classcode),
             MODEL_PROPERTY(ExamListModel, classname),    MODEL_PROPERTY(ExamListModel, commentedCount),
             MODEL_PROPERTY(ExamListModel, createTime),   MODEL_PROPERTY(ExamListModel, endDate),
             MODEL_PROPERTY(ExamListModel, examId),       MODEL_PROPERTY(ExamListModel, examName),
             MODEL_PROPERTY(ExamListModel, hasPraised),   MODEL_PROPERTY(ExamListModel, hasStored),
             MODEL_PROPERTY(ExamListModel, examListId),   MODEL_PROPERTY(ExamListModel, isRead),
             MODEL_PROPERTY(ExamListModel, praisedCount), MODEL_PROPERTY(ExamListModel, schoolId),
             MODEL_PROPERTY(ExamListModel, storedCount),  MODEL_PROPERTY(ExamListModel, subject),
             MODEL_PROPERTY(ExamListModel, keyColor),     MODEL_PROPERTY(ExamListModel, keyWord),
             MODEL_PROPERTY(ExamListModel, sourceId),     MODEL_PROPERTY(ExamListModel, requestTimeStamp)},
            {{"attribute", "Attribute"},
             {"beginDate", "BeginDate"},
             {"classcode", "ClassCode"},
             {"classname", "ClassName"},
             {"commentedCount", "CommentedCount"},
             {"createTime", "CreateTime"},
             {"endDate", "EndDate"},
             {"examId", "ExamId"},
             {"examName", "ExamName"},
             {"hasPraised", "HasPraised"},
             {"hasStored", "HasStored"},
             {"examListId", "Id"},
             {"isRead", "IsRead"},
             {"praisedCount", "PraisedCount"},
             {"schoolId", "SchoolId"},
             {"storedCount", "StoredCount"},
             {"subject", "Subject"},
             {"keyColor", "KeyColor"},
             {"keyWord", "KeyWord"},
             {"sourceId", "SourceId"}});
        for (const char* property : {"schoolId", "keyColor", "examListId", "isRead", "sourceId", "examId"})
            mapping.transformer(property, {.forward = textOfScalar});
        return mapping;
    }();
    return table;
}

void ExamListModel::didBuild() {
    myId = SessionKeychain::userId();
}
