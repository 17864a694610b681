/*
 * Turns the current account row into table sections. showAccount() is the one path: loadData()
 * reads the row and, as a side effect, sets `userType`, then dataSourceWithArray() splits the rows
 * for the table. It runs once in initialize() and again from the account observer, so a portrait
 * stored by savePortraitUrl() reaches the page through the announced change, not through a direct
 * call.
 */
#include "View-Models/MyInfo/MyInfoViewModel.h"

#include "Categories/Network/SessionGate.h"
#include "Models/CurrentAccount.h"
#include "Models/Records/AccountRecord.h"
#include "Platform/CoreData/CoreDataStack.h"
#include "View-Models/BaseClass/PushCommand.h"
#include "View-Models/Bind/BindStudentCodeViewModel.h"

namespace {

Value row(const std::string& title, const std::string& value) {
    return Value::Dictionary{{"title", title}, {"value", value}};
}

}  // namespace

void MyInfoViewModel::initialize() {
    KAVOTableViewModel::initialize();
    title.set("个人信息");
    shouldPullToRefresh = false;
    shouldInfiniteScrolling = false;
    showAccount();
    // A signal assigned before initialize() is kept; otherwise it follows the type that
    // showAccount() sets.
    if (!isBandSignal) isBandSignal = userType.signal();
    bindCommand = pushCommand<BindStudentCodeViewModel>(services());
    std::weak_ptr<MyInfoViewModel> weak = std::static_pointer_cast<MyInfoViewModel>(shared_from_this());
    accountObserver_ = CurrentAccount::observe([weak] {
        if (auto self = weak.lock()) self->showAccount();
    });
}

void MyInfoViewModel::showAccount() {
    myInfoData.set(loadData());
    dataSource.set(dataSourceWithArray(myInfoData.get()));
}

Value MyInfoViewModel::loadData() {
    auto account = CurrentAccount::record();
    userType.set(account ? account->type : 0);
    std::string portraitUrl = account ? account->portraitUrl : "";
    // With no account the type is 0, so this branch is skipped and all four rows appear, with
    // empty values.
    if (account && account->type == AccountRecord::unboundType)
        return Value::Array{row("头像", portraitUrl), row("学员姓名", "未命名")};
    return Value::Array{row("头像", portraitUrl), row("学员姓名", account ? account->studentName : ""),
                        row("学员号", account ? account->code : ""),
                        row("绑定时间", account ? account->getBindDateStr() : "")};
}

KAVOSections MyInfoViewModel::dataSourceWithArray(const Value& rows) {
    if (rows.count() == 0) return {};
    // The four rows of a bound account become sections of 1 and 3 rows; a single row would leave
    // the second section empty.
    KAVOSections sections{{rows[0]}, {}};
    for (size_t i = 1; i < rows.count(); ++i) sections[1].push_back(rows[i]);
    return sections;
}

void MyInfoViewModel::savePortraitUrl(const std::string& url) {
    // Read before the save is queued, so the URL goes to the account that was current at the call.
    std::string userId = CurrentAccount::userId();
    CoreDataStack::saveWithBlock(
        [userId, url](Context& context) {
            if (auto account = AccountRecord::findFirstByAttribute("userId", userId, context))
                account->portraitUrl = url;
        },
        whileSessionStands(CoreDataStack::SaveCompletion(
            [](bool, const std::string&) { CurrentAccount::announceChange(); })));
}
