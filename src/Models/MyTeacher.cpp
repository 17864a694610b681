/*
 * Maps a teacher between a server reply, typed optional fields and a store row. The mapping table
 * drives both the build from a reply and the dictionary that insertInto hands to the record
 * mapper. The owner is filled in between, by the build hook.
 */
#include "Models/MyTeacher.h"

#include "Models/Items/ModelTransformers.h"
#include "Models/SessionKeychain.h"
#include "Platform/CoreData/RecordMapper.h"

// The first list names the model's fields, the second gives the reply key of those a reply may
// fill; a new reply field needs an entry in both. `portraitUrl` is read from "portrait". The
// integer transformers work forward only: a "schoolId" of "12" becomes 12 to fit its int64_t
// field, and on the way back it is a number already.
const JsonModelMapping& MyTeacher::mapping() {
    static const JsonModelMapping table =
        JsonModelMapping({MODEL_PROPERTY(MyTeacher, myId), MODEL_PROPERTY(MyTeacher, userId),
                          MODEL_PROPERTY(MyTeacher, code), MODEL_PROPERTY(MyTeacher, email),
                          MODEL_PROPERTY(MyTeacher, name), MODEL_PROPERTY(MyTeacher, nickName),
                          MODEL_PROPERTY(MyTeacher, phone), MODEL_PROPERTY(MyTeacher, portraitUrl),
                          MODEL_PROPERTY(MyTeacher, rongYunId), MODEL_PROPERTY(MyTeacher, schoolId),
                          MODEL_PROPERTY(MyTeacher, sex), MODEL_PROPERTY(MyTeacher, status),
                          MODEL_PROPERTY(MyTeacher, topFlag)},
                         {{"userId", "userId"},
                          {"code", "code"},
                          {"name", "name"},
                          {"nickName", "nickName"},
                          {"portraitUrl", "portrait"},
                          {"rongYunId", "rongYunId"},
                          {"schoolId", "schoolId"},
                          {"sex", "sex"},
                          {"status", "status"},
                          {"topFlag", "topFlag"}})
            .transformer("userId", {.forward = emptyTextForNull, .reverse = emptyTextForNull})
            .transformer("schoolId", {.forward = integerFromText})
            .transformer("sex", {.forward = integerFromText})
            .transformer("status", {.forward = integerFromText})
            .transformer("topFlag", {.forward = integerFromText});
    return table;
}

// `myId` has no reply key in the table, so this hook supplies it; without a session user it
// becomes the empty text rather than staying unset.
void MyTeacher::didBuild() {
    myId = SessionKeychain::userId().value_or("");
}

MyTeacherRecord::Ptr MyTeacher::insertInto(Context& context) const {
    static const RecordMapper<MyTeacherRecord> mapper;
    return mapper.managedObjectFromModel(mapping().dictionaryValue(*this), context);
}
