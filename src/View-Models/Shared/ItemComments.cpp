/*
 * Fetches and posts the comments of one item through KAVOEngine. A list loads by
 * requestCommentPage, whose onPage callback can pass the rows through withPortraits; a post is
 * built by signedInComment, given its source by the caller, then sent by postComment. No state
 * lives here: the page index sits in the request, and the failure flag and portrait map belong to
 * the caller.
 */
#include "View-Models/Shared/ItemComments.h"

#include "Categories/Network/KAVOEngine.h"
#include "Categories/Network/ReplyEnvelope.h"
#include "Categories/StringUtil.h"
#include "Models/Account.h"
#include "Models/CurrentAccount.h"
#include "Models/ModelFields.h"
#include "Models/Records/AccountRecord.h"
#include "Models/SessionKeychain.h"
#include "Platform/Foundation/Log.h"
#include "Utils/KAVOHudUtils.h"
#include "Utils/PageIndex.h"

// `failed` is captured by reference, so each callback tests `owner` before touching it; without
// that test a late reply would write into a destroyed object. The request is shared with the
// caller, so the next load sees its page index stepped back.
void requestCommentPage(std::weak_ptr<const void> owner, std::shared_ptr<DiscussRequestModel> request,
                        Subscriber<Value> subscriber, Property<bool>& failed,
                        std::function<void(int total, const Value& rows)> onPage) {
    KAVOEngine::shareManager().gainCommentListWithSourceID(
        request->sourceId, request->sourceType, request->sourceAttr, request->parentId, request->pageIndex,
        request->pageSize,
        [owner, request, subscriber, &failed, onPage](int, int resultCode, const Value& message, int count,
                                                      const Value& rows) {
            if (owner.expired()) return subscriber.sendCompleted();
            failed.set(resultCode != 1);
            // Success leaves the subscriber open: onPage must complete it, or the load never ends.
            if (resultCode == 1) return onPage(count, rows);
            reducePageIndex(request->pageIndex);
            KAVOHudUtils::shareInstance().toggleMessage(refusalText(message));
            subscriber.sendCompleted();
        },
        [owner, request, subscriber, &failed](int, const HttpError&) {
            if (!owner.expired()) {
                failed.set(true);
                reducePageIndex(request->pageIndex);
                KAVOHudUtils::shareInstance().toggleMessage(ReplyTexts::kConnectionFailed);
            }
            subscriber.sendCompleted();
        });
}

Value::Array withPortraits(const Value& rows, std::map<std::string, std::string>& portraits) {
    Value::Array shown;
    if (!rows.isArray()) return shown;
    for (Value row : rows.array()) {
        // An entry that is no dictionary becomes an empty one, so the result has as many rows as
        // the reply.
        if (!row.isDictionary()) row = Value::Dictionary{};
        // Authors' ids arrive as text or as numbers; both name the same user.
        std::string userId = textOrWholeNumber(row["UserId"]);
        auto known = portraits.find(userId);
        if (known == portraits.end()) {
            std::string address =
                userId.empty() ? "" : KAVOEngine::shareManager().getPortraitUrl(userId).value_or("");
            // An empty address is stored too, so a failed lookup is not repeated for that author's
            // later rows or pages. Three rows by user 7 make one lookup; the other two find the
            // entry.
            known = portraits.emplace(userId, address).first;
        }
        row.set("HeaderUrl", known->second);
        shown.push_back(std::move(row));
    }
    return shown;
}

std::shared_ptr<CommentRequestModel> signedInComment(const std::string& text, const std::string& parentId) {
    std::string userId = CurrentAccount::userId();
    auto account = CurrentAccount::record();
    auto request = std::make_shared<CommentRequestModel>();
    request->userId = userId;
    // Type and name are both tested: a bound account with an empty student name falls back to the
    // masked login.
    bool boundStudent = account && account->type == AccountRecord::boundType && !account->studentName.empty();
    request->userName =
        boundStudent ? account->studentName : noBindName(SessionKeychain::rawLogin().value_or(""));
    request->userType = account ? std::to_string(account->type) : "";
    request->userCode = account && !account->code.empty() ? account->code : Account::guestCode;
    request->schoolId = account ? std::to_string(account->schoolId) : "0";
    request->parentId = parentId;
    request->comment = text;
    return request;
}

// The request's fields are read on subscription, so the caller must set the source before then.
// `lostText` is kept as a bare pointer until the reply and must stay valid that long, as a string
// literal does.
Signal<Value> postComment(std::shared_ptr<CommentRequestModel> request, std::function<void()> posted,
                          const char* lostText) {
    return Signal<Value>::create([request, posted, lostText](Subscriber<Value> subscriber) {
        auto fail = [subscriber](const std::string& text) {
            KAVOHudUtils::shareInstance().toggleMessage(text);
            subscriber.sendError(Error{.domain = "comment", .message = text});
        };
        KAVOEngine::shareManager().addCommentWithUserID(
            request->userId, request->schoolId, request->parentId, request->sourceId, request->userCode,
            request->userName, request->userType, request->sourceType, request->attribute, request->comment,
            [posted, subscriber, fail](int, int resultCode, const Value& message, const Value&) {
                logLine("接口请求成功");
                if (resultCode != 1) {
                    logLine("发送评论失败：" + message.string());
                    return fail(refusalText(message));
                }
                logLine("发送评论成功");
                // Runs before completion, so a subscriber reacting to the end sees what `posted`
                // changed. No owner is tested here; `posted` must guard what it captures.
                posted();
                subscriber.sendCompleted();
            },
            [fail, lostText](int, const HttpError&) {
                logLine("接口请求失败");
                fail(lostText);
            });
        return Disposable();
    });
}
