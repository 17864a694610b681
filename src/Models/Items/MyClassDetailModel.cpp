#include "Models/Items/MyClassDetailModel.h"

#include "Models/Items/ModelTransformers.h"

const JsonModelMapping& MyClassDetailModel::mapping() {
    static const JsonModelMapping table =
        JsonModelMapping({MODEL_PROPERTY(MyClassDetailModel, id),
                          MODEL_PROPERTY(MyClassDetailModel, schoolId),
                          MODEL_PROPERTY(MyClassDetailModel, classCode),
                          modelProperty<&MyClassDetailModel::itemClassName>("className"),
                          MODEL_PROPERTY(MyClassDetailModel, fileType),
                          MODEL_PROPERTY(MyClassDetailModel, fileId),
                          MODEL_PROPERTY(MyClassDetailModel, sourceId),
                          MODEL_PROPERTY(MyClassDetailModel, fileName),
                          MODEL_PROPERTY(MyClassDetailModel, extenName),
                          MODEL_PROPERTY(MyClassDetailModel, filePath),
                          MODEL_PROPERTY(MyClassDetailModel, systemName),
                          MODEL_PROPERTY(MyClassDetailModel, isView),
                          MODEL_PROPERTY(MyClassDetailModel, viewCount),
                          MODEL_PROPERTY(MyClassDetailModel, limitViewCount),
                          MODEL_PROPERTY(MyClassDetailModel, myViewCount),
                          MODEL_PROPERTY(MyClassDetailModel, downLoadCount),
                          MODEL_PROPERTY(MyClassDetailModel, storedCount),
                          MODEL_PROPERTY(MyClassDetailModel, commentedCount),
                          MODEL_PROPERTY(MyClassDetailModel, praisedCount),
                          MODEL_PROPERTY(MyClassDetailModel, hasStored),
                          MODEL_PROPERTY(MyClassDetailModel, hasPraised),
                          MODEL_PROPERTY(MyClassDetailModel, createTime),
                          MODEL_PROPERTY(MyClassDetailModel, beginDate),
                          MODEL_PROPERTY(MyClassDetailModel, endDate)},
                         {{"id", "Id"},
                          {"schoolId", "SchoolId"},
                          {"classCode", "ClassCode"},
                          {"className", "className"},
                          {"fileType", "FileType"},
                          {"fileId", "FileId"},
                          {"sourceId", "SourceId"},
                          {"fileName", "FileName"},
                          {"extenName", "ExtenName"},
                          {"filePath", "FilePath"},
                          {"systemName", "SystemName"},
                          {"isView", "IsView"},
                          {"viewCount", "ViewCount"},
                          {"limitViewCount", "LimitViewCount"},
                          {"myViewCount", "MyViewCount"},
                          {"downLoadCount", "DownLoadCount"},
                          {"storedCount", "StoredCount"},
                          {"commentedCount", "CommentedCount"},
                          {"praisedCount", "PraisedCount"},
                          {"hasStored", "HasStored"},
                          {"hasPraised", "HasPraised"},
                          {"createTime", "CreateTime"},
                          {"beginDate", "BeginDate"},
                          {"endDate", "EndDate"}})
            .transformer("fileType", {.forward = integerUnlessEmpty})
            .transformer("fileId", {.forward = integerUnlessEmpty})
            .transformer("limitViewCount", {.forward = integerUnlessEmpty})
            .transformer("downLoadCount", {.forward = integerUnlessEmpty});
    return table;
}
