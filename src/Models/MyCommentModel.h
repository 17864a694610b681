#pragma once

#include <optional>

#include "Models/Records/MyCommentRecord.h"
#include "Platform/CoreData/Context.h"
#include "Platform/Foundation/Value.h"

// One activity item as a comment notice carries it, and the way it becomes a MyCommentRecord row
// of the signed-in user. Every key maps to the attribute of the same name; `myId` never comes
// from the notice.
class MyCommentModel {
public:
    // Nothing when `notice` is not a JSON object. `filePath` null or absent gives the empty
    // text; any other text key holding a number keeps its decimal text, and one holding a list or
    // an object, which cannot be shown, the empty text. `time`, the feed's order, is kept only as
    // milliseconds since 1970 in decimal digits within the clock's range; any other time is the
    // empty text, which sorts after every real one. `myId` is the signed-in user's id.
    static std::optional<MyCommentModel> fromNotice(const Value& notice);

    // A new row in `context`: a notice stored twice gives two rows.
    MyCommentRecord::Ptr insertInto(Context& context) const;

    // The row's attributes by name.
    Value properties;
};
