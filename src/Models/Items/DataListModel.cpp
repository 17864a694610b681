#include "Models/Items/DataListModel.h"

#include "Models/Items/ModelTransformers.h"
#include "Models/SessionKeychain.h"

namespace {

// Praise arrives as a number; a null means not praised.
Value hasPraisedFromReply(const Value& value) {
    return value.isNull() ? Value(0) : integerUnlessEmpty(value);
}

}  // namespace

const JsonModelMapping& DataListModel::mapping() {
    static const JsonModelMapping table =
        withCountsFromReply(JsonModelMapping({MODEL_PROPERTY(DataListModel, myId),
                                              MODEL_PROPERTY(DataListModel, attribute),
                                              MODEL_PROPERTY(DataListModel, classcode),
                                              MODEL_PROPERTY(DataListModel, classname),
                                              MODEL_PROPERTY(DataListModel, createTime),
                                              MODEL_PROPERTY(DataListModel, keyColor),
                                              MODEL_PROPERTY(DataListModel, keyWord),
                                              MODEL_PROPERTY(DataListModel, resourceExtension),
                                              MODEL_PROPERTY(DataListModel, resourceName),
                                              MODEL_PROPERTY(DataListModel, resourcePreviewUrl),
                                              MODEL_PROPERTY(DataListModel, resourceTypeName),
                                              MODEL_PROPERTY(DataListModel, resourceUrl),
                                              MODEL_PROPERTY(DataListModel, subject),
                                              MODEL_PROPERTY(DataListModel, commentedCount),
                                              MODEL_PROPERTY(DataListModel, downLoadCount),
                                              MODEL_PROPERTY(DataListModel, hasPraised),
                                              MODEL_PROPERTY(DataListModel, hasStored),
                                              MODEL_PROPERTY(DataListModel, id),
                                              MODEL_PROPERTY(DataListModel, isRead),
                                              MODEL_PROPERTY(DataListModel, praisedCount),
                                              MODEL_PROPERTY(DataListModel, resourceId),
                                              MODEL_PROPERTY(DataListModel, resourceType),
                                              MODEL_PROPERTY(DataListModel, schoolId),
                                              MODEL_PROPERTY(DataListModel, sourceId),
                                              MODEL_PROPERTY(DataListModel, storedCount),
                                              MODEL_PROPERTY(DataListModel, viewCount),
                                              MODEL_PROPERTY(DataListModel, requestTimeStamp)},
                                             {{"attribute", "Attribute"},
                                              {"classcode", "ClassCode"},
                                              {"classname", "ClassName"},
                                              {"createTime", "CreateTime"},
                                              {"keyColor", "KeyColor"},
                                              {"keyWord", "KeyWord"},
                                              {"resourceExtension", "ResourceExtension"},
                                              {"resourceName", "ResourceName"},
                                              {"resourcePreviewUrl", "ResourcePreviewUrl"},
                                              {"resourceTypeName", "ResourceTypeName"},
                                              {"resourceUrl", "ResourceUrl"},
                                              {"subject", "Subject"},
                                              {"commentedCount", "CommentedCount"},
                                              {"downLoadCount", "DownLoadCount"},
                                              {"hasPraised", "HasPraised"},
                                              {"hasStored", "HasStored"},
                                              {"id", "Id"},
                                              {"isRead", "IsRead"},
                                              {"praisedCount", "PraisedCount"},
                                              {"resourceId", "ResourceId"},
                                              {"resourceType", "ResourceType"},
                                              {"schoolId", "SchoolId"},
                                              {"sourceId", "SourceId"},
                                              {"storedCount", "StoredCount"},
                                              {"viewCount", "ViewCount"}})
                                .transformer("hasPraised", {.forward = hasPraisedFromReply}));
    return table;
}

void DataListModel::didBuild() {
    myId = SessionKeychain::userId();
}
