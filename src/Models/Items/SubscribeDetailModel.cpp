/*
 * Adds the fields of a channel page's file to the shared file item mapping, in a table built on
 * first use.
 */
#include "Models/Items/SubscribeDetailModel.h"

#include "Models/Items/ModelTransformers.h"

// subscribeCode is listed as a property and again in the last argument, which keeps it from being
// read from a reply. hasPraised is not in this list but still gets a transformer: "" leaves it
// absent, and true or "1" reads 1.
const JsonModelMapping& SubscribeDetailModel::mapping() {
    static const JsonModelMapping table =
        fileItemMapping(
            {MODEL_PROPERTY(SubscribeDetailModel, filePath), MODEL_PROPERTY(SubscribeDetailModel, systemName),
             MODEL_PROPERTY(SubscribeDetailModel, fileUrl),
             MODEL_PROPERTY(SubscribeDetailModel, subScriberFileId),
             MODEL_PROPERTY(SubscribeDetailModel, sourceId), MODEL_PROPERTY(SubscribeDetailModel, classCode),
             modelProperty<&SubscribeDetailModel::itemClassName>("className"),
             MODEL_PROPERTY(SubscribeDetailModel, shareTime), MODEL_PROPERTY(SubscribeDetailModel, keyColor),
             MODEL_PROPERTY(SubscribeDetailModel, keyWord), MODEL_PROPERTY(SubscribeDetailModel, schoolId),
             MODEL_PROPERTY(SubscribeDetailModel, lessonNo), MODEL_PROPERTY(SubscribeDetailModel, subject),
             MODEL_PROPERTY(SubscribeDetailModel, topic),
             MODEL_PROPERTY(SubscribeDetailModel, subscribeCode)},
            {}, {"subscribeCode"})
            .transformer("hasPraised", {.forward = integerUnlessEmpty});
    return table;
}
