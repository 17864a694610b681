/*
 * Finds the signed-in student's account, asks the server for the student's classes and passes on
 * each class code. It keeps nothing itself, so `add` must store the codes.
 */
#include "View-Models/MyClass/MyClassDetailClassCodes.h"

#include "Categories/Network/KAVOEngine.h"
#include "Models/Records/AccountRecord.h"
#include "Models/SessionKeychain.h"
#include "Utils/KAVOHudUtils.h"

void requestClassCodes(std::weak_ptr<const void> owner, std::function<void(const std::string& code)> add) {
    auto account = AccountRecord::findFirstByAttribute("userId", SessionKeychain::userId().value_or(""));
    // Returns silently: `add` is not called and no message appears.
    if (!account || account->type == AccountRecord::unboundType) return;
    KAVOEngine::shareManager().gainClassListFilterByStudentCode(
        account->code, std::nullopt, std::nullopt,
        [owner, add](int, int resultCode, const Value& message, const Value& payload) {
            // Comes before the result check, so a closed screen shows no refusal message either.
            if (owner.expired()) return;
            if (resultCode != 1) {
                KAVOHudUtils::shareInstance().toggleMessage(message.string());
                return;
            }
            if (!payload.isArray()) return;
            for (const Value& schoolClass : payload.array()) add(schoolClass["code"].string());
        },
        [owner](int, const HttpError&) {
            if (!owner.expired()) KAVOHudUtils::shareInstance().toggleMessage("网络连接失败");
        });
}
