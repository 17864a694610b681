/*
 * Describes how one entry of the comment list fills a Comment. The first list ties property names
 * to fields, the second ties the same names to the keys of the entry. Most keys differ from the
 * property only in their capital letter, but commentId is read from plain "Id".
 */
#include "Models/Comment.h"

#include "Models/Items/ModelTransformers.h"

const JsonModelMapping& Comment::mapping() {
    // The table is built at the first call and shared by later ones. Every property stands in both
    // lists under the same name, and the transformer is attached by that name too, not by the
    // service's key, so a renamed property has to change in each place. Only replyToUserId is
    // transformed.
    static const JsonModelMapping table =
        JsonModelMapping({MODEL_PROPERTY(Comment, commentId), MODEL_PROPERTY(Comment, userId),
                          MODEL_PROPERTY(Comment, userName), MODEL_PROPERTY(Comment, sourceId),
                          MODEL_PROPERTY(Comment, sourceType), MODEL_PROPERTY(Comment, sourceAttribute),
                          MODEL_PROPERTY(Comment, comment), MODEL_PROPERTY(Comment, createTime),
                          MODEL_PROPERTY(Comment, parentId), MODEL_PROPERTY(Comment, schoolId),
                          MODEL_PROPERTY(Comment, userCode), MODEL_PROPERTY(Comment, userType),
                          MODEL_PROPERTY(Comment, client), MODEL_PROPERTY(Comment, replyTo),
                          MODEL_PROPERTY(Comment, replyToUserId), MODEL_PROPERTY(Comment, headerUrl)},
                         {{"commentId", "Id"},
                          {"userId", "UserId"},
                          {"userName", "UserName"},
                          {"sourceId", "SourceId"},
                          {"sourceType", "SourceType"},
                          {"sourceAttribute", "SourceAttribute"},
                          {"comment", "Comment"},
                          {"createTime", "CreateTime"},
                          {"parentId", "ParentId"},
                          {"schoolId", "SchoolId"},
                          {"userCode", "UserCode"},
                          {"userType", "UserType"},
                          {"client", "Client"},
                          {"replyTo", "ReplyTo"},
                          {"replyToUserId", "ReplyToUserId"},
                          {"headerUrl", "HeaderUrl"}})
            .transformer("replyToUserId", {.forward = emptyTextForNull});
    return table;
}
