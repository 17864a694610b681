#include "Models/Items/MovieListModel.h"

#include "Models/Items/ModelTransformers.h"
#include "Models/SessionKeychain.h"

const JsonModelMapping& MovieListModel::mapping() {
    static const JsonModelMapping table = JsonModelMapping({MODEL_PROPERTY(MovieListModel, myId),
                                                            MODEL_PROPERTY(MovieListModel, attribute),
                                                            MODEL_PROPERTY(MovieListModel, classcode),
                                                            MODEL_PROPERTY(MovieListModel, classname),
                                                            MODEL_PROPERTY(MovieListModel, createTime),
                                                            MODEL_PROPERTY(MovieListModel, keyColor),
                                                            MODEL_PROPERTY(MovieListModel, keyWord),
                                                            MODEL_PROPERTY(MovieListModel, courseCode),
                                                            MODEL_PROPERTY(MovieListModel, courseName),
                                                            MODEL_PROPERTY(MovieListModel, videoUrl),
                                                            MODEL_PROPERTY(MovieListModel, videoName),
                                                            MODEL_PROPERTY(MovieListModel, subject),
                                                            MODEL_PROPERTY(MovieListModel, videoId),
                                                            MODEL_PROPERTY(MovieListModel, classVideoId),
                                                            MODEL_PROPERTY(MovieListModel, commentedCount),
                                                            MODEL_PROPERTY(MovieListModel, hasPraised),
                                                            MODEL_PROPERTY(MovieListModel, hasStored),
                                                            MODEL_PROPERTY(MovieListModel, id),
                                                            MODEL_PROPERTY(MovieListModel, isView),
                                                            MODEL_PROPERTY(MovieListModel, praisedCount),
                                                            MODEL_PROPERTY(MovieListModel, limitViewCount),
                                                            MODEL_PROPERTY(MovieListModel, myViewCount),
                                                            MODEL_PROPERTY(MovieListModel, outOfCount),
                                                            MODEL_PROPERTY(MovieListModel, schoolId),
                                                            MODEL_PROPERTY(MovieListModel, storedCount),
                                                            MODEL_PROPERTY(MovieListModel, viewCount),
                                                            MODEL_PROPERTY(MovieListModel, imageUrl),
                                                            MODEL_PROPERTY(MovieListModel, ccId),
                                                            MODEL_PROPERTY(MovieListModel, requestTimeStamp)},
                                                           {{"attribute", "Attribute"},
                                                            {"classcode", "ClassCode"},
                                                            {"classname", "ClassName"},
                                                            {"createTime", "CreateTime"},
                                                            {"keyColor", "KeyColor"},
                                                            {"keyWord", "KeyWord"},
                                                            {"courseCode", "CourseCode"},
                                                            {"courseName", "CourseName"},
                                                            {"videoUrl", "VideoUrl"},
                                                            {"videoName", "VideoName"},
                                                            {"subject", "Subject"},
                                                            {"videoId", "VideoId"},
                                                            {"classVideoId", "ClassVideoId"},
                                                            {"commentedCount", "CommentedCount"},
                                                            {"hasPraised", "HasPraised"},
                                                            {"hasStored", "HasStored"},
                                                            {"id", "Id"},
                                                            {"isView", "IsView"},
                                                            {"praisedCount", "PraisedCount"},
                                                            {"limitViewCount", "LimitViewCount"},
                                                            {"myViewCount", "MyViewCount"},
                                                            {"outOfCount", "OutOfCount"},
                                                            {"schoolId", "SchoolId"},
                                                            {"storedCount", "StoredCount"},
                                                            {"viewCount", "ViewCount"}})
                                              .transformer("praisedCount", {.forward = countFromReply})
                                              .transformer("storedCount", {.forward = countFromReply})
                                              .transformer("commentedCount", {.forward = countFromReply});
    return table;
}

void MovieListModel::didBuild() {
    myId = SessionKeychain::userId();
}
