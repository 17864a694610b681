/*
 * Turns the signed-in student's class list into calls of `add`, one per class. The account is read
 * once, before the request, and a reply is dropped if the owner has gone; errors go through one
 * reporter that shows or logs them.
 */
#include "View-Models/Shared/StudentClassCodes.h"

#include "Categories/Network/KAVOEngine.h"
#include "Models/CurrentAccount.h"
#include "Models/Records/AccountRecord.h"
#include "Platform/Foundation/Log.h"
#include "Utils/KAVOHudUtils.h"
#include "View-Models/BaseClass/ReplyTexts.h"

namespace {

void reportClassListTrouble(ClassCodeTrouble trouble, const std::string& text) {
    if (trouble == ClassCodeTrouble::Shown) {
        KAVOHudUtils::shareInstance().toggleMessage(text);
    } else {
        logLine(text);
    }
}

}  // namespace

void requestClassCodes(std::weak_ptr<const void> owner, ClassCodeTrouble trouble,
                       std::function<void(const std::string& code)> add) {
    auto account = CurrentAccount::record();
    // Returning here calls neither `add` nor the reporter, so a caller must not wait for an
    // answer.
    if (!account || account->type == AccountRecord::unboundType) return;
    KAVOEngine::shareManager().gainClassListFilterByStudentCode(
        account->code, std::nullopt, std::nullopt,
        [owner, trouble, add](int, int resultCode, const Value& message, const Value& payload) {
            if (owner.expired()) return;
            if (resultCode != 1) return reportClassListTrouble(trouble, refusalText(message));
            // A successful reply without an array adds no codes and reports nothing, even under
            // Shown.
            if (!payload.isArray()) return;
            for (const Value& schoolClass : payload.array()) add(schoolClass["code"].string());
        },
        [owner, trouble](int, const HttpError&) {
            if (!owner.expired()) reportClassListTrouble(trouble, ReplyTexts::kConnectionFailed);
        });
}
