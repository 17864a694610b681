#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Models/RequestModels.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Reactive/Property.h"
#include "Platform/Reactive/Signal.h"
#include "View-Models/BaseClass/ReplyTexts.h"

// What the comment screen and the video page share about an item's comments: asking for one page
// of the list, giving each row its author's portrait, and posting a comment or a reply as the
// signed-in user. Main thread only.
//
//   requestCommentPage(weak, request, subscriber, lastLoadFailed, [=](int total, const Value& rows) {
//       auto shown = withPortraits(rows, portraits);   // ... then ends `subscriber`
//   });
//   return postComment(signedInComment("好", kTopLevelComment), reload);

// The page size and the parent id of the comments that answer nobody.
inline constexpr const char* kCommentPageSize = "10";
inline constexpr const char* kTopLevelComment = "0";

// Asks for the page `request` names. A page clears `failed` and goes to `onPage` with the
// service's total, and `onPage` ends `subscriber`. A refusal or a failed call sets `failed`, steps
// the page index back, shows the reply's message or "网络连接失败", and ends `subscriber`. Once
// `owner` has gone a reply only ends `subscriber`; `failed` belongs to `owner`.
void requestCommentPage(std::weak_ptr<const void> owner, std::shared_ptr<DiscussRequestModel> request,
                        Subscriber<Value> subscriber, Property<bool>& failed,
                        std::function<void(int total, const Value& rows)> onPage);

// The rows, each a dictionary with its author's portrait address under "HeaderUrl". `portraits`
// keeps one address per author ("UserId", text or number) for the life of the list, "" after a
// failed lookup; a row without an author gets "" and asks nothing.
Value::Array withPortraits(const Value& rows, std::map<std::string, std::string>& portraits);

// A comment (`parentId` "0") or a reply by the signed-in user, its source left to the caller: the
// bound student's name or the masked login, the student code or "GUEST", the school or "0".
std::shared_ptr<CommentRequestModel> signedInComment(const std::string& text, const std::string& parentId);

// Posts `request` when subscribed to. Once the service has taken it `posted` runs and the signal
// completes. A refusal or a failed call shows the reply's message or `lostText` and fails the
// signal: the writer keeps the text to send again.
Signal<Value> postComment(std::shared_ptr<CommentRequestModel> request, std::function<void()> posted,
                          const char* lostText = ReplyTexts::kConnectionFailed);
