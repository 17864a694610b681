/*
 * Maps a row of the resource list to its model by adding the resource's own properties to the
 * mapping shared by the cached lists, then setting how the praise flag is read.
 */
#include "Models/Items/DataListModel.h"

#include "Models/Items/ModelTransformers.h"

namespace {

// Praise arrives as a number; a null means not praised.
Value hasPraisedFromReply(const Value& value) {
    // A null turns into 0, so the flag is present afterwards; other values go through the shared
    // integer conversion.
    return value.isNull() ? Value(0) : integerUnlessEmpty(value);
}

}  // namespace

const JsonModelMapping& DataListModel::mapping() {
    // The calls run from the inside out: the "hasPraised" transformer is set last, on the mapping
    // that `withCountsFromReply` returns.
    static const JsonModelMapping table =
        withCountsFromReply(
            listItemMapping(
                {MODEL_PROPERTY(DataListModel, resourceExtension),
                 MODEL_PROPERTY(DataListModel, resourceName),
                 MODEL_PROPERTY(DataListModel, resourcePreviewUrl),
                 MODEL_PROPERTY(DataListModel, resourceTypeName), MODEL_PROPERTY(DataListModel, resourceUrl),
                 MODEL_PROPERTY(DataListModel, resourceId), MODEL_PROPERTY(DataListModel, resourceType),
                 MODEL_PROPERTY(DataListModel, sourceId), MODEL_PROPERTY(DataListModel, id),
                 MODEL_PROPERTY(DataListModel, schoolId), MODEL_PROPERTY(DataListModel, downLoadCount),
                 MODEL_PROPERTY(DataListModel, viewCount), MODEL_PROPERTY(DataListModel, isRead)}))
            .transformer("hasPraised", {.forward = hasPraisedFromReply});
    return table;
}
