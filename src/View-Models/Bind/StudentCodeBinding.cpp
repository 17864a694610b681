/*
 * Carries out what follows a binding answer. A success queues a write to the account row and moves
 * to the success page without waiting for it; the save's completion then announces the change and
 * starts a renewal, provided the session still stands. A failure only presents a page with the
 * message.
 */
#include "View-Models/Bind/StudentCodeBinding.h"

#include "Categories/Network/SessionGate.h"
#include "Models/CurrentAccount.h"
#include "Platform/CoreData/CoreDataStack.h"
#include "Platform/Foundation/Log.h"
#include "View-Models/Bind/BindStudentCodeResultViewModels.h"
#include "View-Models/Login/SignInRun.h"

namespace StudentCodeBinding {

Account accountOf(const AccountRecord* row) {
    // With no row the id comes from CurrentAccount and the e-mail is empty, so callers can pass a
    // null pointer.
    if (!row) return {CurrentAccount::userId(), ""};
    return {row->userId, row->email};
}

void succeeded(const KAVOViewModelServicesPtr& services, const std::string& userId, const std::string& code,
               const std::string& studentName) {
    // Taken before the save is queued, so the date marks the answer and not the moment the block
    // runs.
    auto bindDate = Clock::now();
    CoreDataStack::saveWithBlock(
        [userId, code, studentName, bindDate](Context& context) {
            // The row is looked up again by id in the save's own context; if it no longer exists,
            // nothing is written.
            auto row = AccountRecord::findFirstByAttribute("userId", userId, context);
            if (!row) return;
            row->type = AccountRecord::boundType;
            row->code = code;
            row->studentName = studentName;
            row->bindDate = bindDate;
        },
        // A save that ends after its session did is no news to whoever is signed in now.
        whileSessionStands(CoreDataStack::SaveCompletion([](bool saved, const std::string&) {
            logLine(saved ? "binding saved" : "binding not saved");
            CurrentAccount::announceChange();
            // The binding's answer names no school: the services are asked for the account again.
            SignInRun::renewal().subscribe({});
        })));
    auto success = create<BindStudentCodeSuccessViewModel>(services, Value(code));
    // The form is popped without animation first, which leaves the success page as the only
    // animated change.
    services->popViewModelAnimated(false);
    services->presentViewModel(success, true, nullptr);
}

void failed(const KAVOViewModelServicesPtr& services, const std::string& message) {
    services->presentViewModel(create<BindStudentCodeFailedViewModel>(services, Value(message)), true, nullptr);
}

}  // namespace StudentCodeBinding
