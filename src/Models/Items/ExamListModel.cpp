/*
 * Maps a row of the test list, bringing values that may arrive as numbers or texts to text.
 */
#include "Models/Items/ExamListModel.h"

namespace {

// A number or a text, as its text; a null or any other kind stays absent.
Value textOfScalar(const Value& value) {
    if (value.isString()) return value;
    // The number 12 and the text "12" thus both end up as "12".
    if (value.isNumber()) return value.string();
    return Value();
}

}  // namespace

const JsonModelMapping& ExamListModel::mapping() {
    // The lambda runs once and lets the loop add transformers before the table becomes const.
    static const JsonModelMapping table = [] {
        JsonModelMapping mapping = listItemMapping(
            {MODEL_PROPERTY(ExamListModel, examId), MODEL_PROPERTY(ExamListModel, examName),
             MODEL_PROPERTY(ExamListModel, beginDate), MODEL_PROPERTY(ExamListModel, endDate),
             MODEL_PROPERTY(ExamListModel, examListId), MODEL_PROPERTY(ExamListModel, schoolId),
             MODEL_PROPERTY(ExamListModel, sourceId), MODEL_PROPERTY(ExamListModel, isRead)},
            {{"examListId", "Id"}});
        // These are property names, not JSON keys, hence "examListId" and not "Id". `keyColor`
        // comes from the shared base.
        for (const char* property : {"schoolId", "keyColor", "examListId", "isRead", "sourceId", "examId"})
            mapping.transformer(property, {.forward = textOfScalar});
        return mapping;
    }();
    return table;
}
