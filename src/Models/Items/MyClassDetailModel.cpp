/*
 * Extends the shared file item mapping with the fields of a class material, then adjusts how four
 * of its numbers are read.
 */
#include "Models/Items/MyClassDetailModel.h"

#include "Models/Items/ModelTransformers.h"

// The "className" pair maps the key to itself because this reply spells it in lower case.
const JsonModelMapping& MyClassDetailModel::mapping() {
    static const JsonModelMapping table = [] {
        JsonModelMapping mapping = fileItemMapping(
            {MODEL_PROPERTY(MyClassDetailModel, schoolId), MODEL_PROPERTY(MyClassDetailModel, classCode),
             modelProperty<&MyClassDetailModel::itemClassName>("className"),
             MODEL_PROPERTY(MyClassDetailModel, sourceId), MODEL_PROPERTY(MyClassDetailModel, filePath),
             MODEL_PROPERTY(MyClassDetailModel, systemName), MODEL_PROPERTY(MyClassDetailModel, createTime)},
            {{"className", "className"}});
        // With integerUnlessEmpty, "" stays absent instead of turning into 0, while "5" reads 5.
        for (const char* property : {"fileType", "fileId", "limitViewCount", "downLoadCount"})
            mapping.transformer(property, {.forward = integerUnlessEmpty});
        return mapping;
    }();
    return table;
}
