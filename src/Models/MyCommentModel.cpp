/*
 * Turns a comment notice into row attributes, corrects the time and the owner, and inserts the
 * result as a row.
 */
#include "Models/MyCommentModel.h"

#include "Models/ModelFields.h"
#include "Models/SessionKeychain.h"
#include "Platform/CoreData/RecordMapper.h"
#include "Platform/Foundation/Date.h"

std::optional<MyCommentModel> MyCommentModel::fromNotice(const Value& notice) {
    if (!notice.isDictionary()) return std::nullopt;
    MyCommentModel model;
    model.properties = recordPropertiesFromReply(notice, MyCommentRecord::entityDescription());
    // The general read accepts any text or number as `time`, so it is checked afterwards; a text
    // such as "yesterday" is cleared while the rest of the notice is kept.
    if (!Date::fromMillisecondsSince1970Text(model.properties["time"].string()))
        model.properties.set("time", "");
    model.properties.set("myId", SessionKeychain::userId().value_or(""));
    return model;
}

MyCommentRecord::Ptr MyCommentModel::insertInto(Context& context) const {
    static const RecordMapper<MyCommentRecord> mapper;
    return mapper.managedObjectFromModel(properties, context);
}
