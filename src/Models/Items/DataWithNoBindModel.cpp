/*
 * Maps a row of the subscribed-file list by adding the channel's fields to the mapping shared by
 * published files.
 */
#include "Models/Items/DataWithNoBindModel.h"

#include "Models/Items/ModelTransformers.h"

const JsonModelMapping& DataWithNoBindModel::mapping() {
    // `fileType` and `fileId` are base fields that `fileItemMapping` already lists. Their integer
    // conversion is set on this table's own copy, so it does not reach other file models.
    static const JsonModelMapping table =
        fileItemMapping(
            {MODEL_PROPERTY(DataWithNoBindModel, subScriberFileId),
             MODEL_PROPERTY(DataWithNoBindModel, fileUrl),
             MODEL_PROPERTY(DataWithNoBindModel, resourcePreviewUrl),
             MODEL_PROPERTY(DataWithNoBindModel, shareTime), MODEL_PROPERTY(DataWithNoBindModel, subject),
             MODEL_PROPERTY(DataWithNoBindModel, subscribCode), MODEL_PROPERTY(DataWithNoBindModel, name),
             MODEL_PROPERTY(DataWithNoBindModel, keyColor), MODEL_PROPERTY(DataWithNoBindModel, keyWord)})
            .transformer("fileType", {.forward = integerUnlessEmpty})
            .transformer("fileId", {.forward = integerUnlessEmpty});
    return table;
}
