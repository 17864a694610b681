#include "Models/Chat/CommentMessage.h"

#include "Platform/Foundation/Json.h"

void CommentMessage::decode(std::string_view bytes) {
    AppMessageContent::decode(bytes);
    if (!content) return;
    // The content may be any JSON value; only an object carries a comment.
    auto item = parseJson(*content);
    if (!item) return;
    const Value& text = (*item)["commentContent"];
    if (text.isString() || text.isNumber()) commentContent = text.string();
}
