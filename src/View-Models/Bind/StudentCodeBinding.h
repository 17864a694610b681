#pragma once

#include <string>

#include "View-Models/BaseClass/KAVOViewModelServices.h"

class AccountRecord;

// What both binding forms do with the course service's answer.
namespace StudentCodeBinding {

// The bind call's arguments from the account row read by the form; an account without an
// e-mail address sends the empty text, since the service takes the binding without one.
struct Account {
    std::string userId;
    std::string email;
};
Account accountOf(const AccountRecord* row);

// Writes the binding into the current user's account row in a background save (type 1, the
// code, the name, the bind date now), then leaves the form for the success page. Once the row is
// saved the change is announced, and the row is renewed from the services, which know the
// student's school.
void succeeded(const KAVOViewModelServicesPtr& services, const std::string& userId, const std::string& code,
               const std::string& studentName);
// Presents the failure page with `message`.
void failed(const KAVOViewModelServicesPtr& services, const std::string& message);

}  // namespace StudentCodeBinding
