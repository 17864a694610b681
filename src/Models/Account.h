#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Platform/CoreData/Context.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/Foundation/Value.h"

class AccountRecord;

// The signed-in account as the account service's login reply, completed by the course service's
// user type, describes it; the sign-in turns it into the AccountRecord row. Read-only once built.
//
//   auto account = Account::initWithDictionary(loginDictionary, "13812345678");
//   if (account) account->insertRecord(localContext);
class Account {
public:
    // The user code of an account that has no student code: a guest of the school.
    static constexpr const char* guestCode = "GUEST";

    // Builds the account from a dictionary keyed as the services reply ("UserId", "AccessToken",
    // "Sign", "AccessTokenExpireTime", "LoginToken", "Mobile", "HideMobile", "Email", "HideEmail",
    // "NickName", "BindDate", "Code", "Type", "SchoolId", "StudentName") and completes it: no
    // "SchoolId" gives 0, no "Code" gives "GUEST", no "StudentName" gives `rawLogin` masked for
    // display, and the last login time is now. A value its field cannot hold (a list for a text,
    // a word for a number, a date text of another form) leaves the field empty. Nothing when the
    // dictionary cannot describe an account at all: not a dictionary, or no user id.
    static std::optional<Account> initWithDictionary(const Value& dictionary, const std::string& rawLogin);

    // The services' date texts, "yyyy-MM-dd HH:mm:ss" in the device's zone; a new one per call.
    static DateFormatter dateFormatter();

    const std::string& userId() const { return userId_; }
    const std::string& accessToken() const { return accessToken_; }
    const std::string& sign() const { return sign_; }
    const std::optional<Date>& accessTokenExpireTime() const { return accessTokenExpireTime_; }
    const std::string& loginToken() const { return loginToken_; }
    const std::string& mobile() const { return mobile_; }
    const std::string& hideMobile() const { return hideMobile_; }
    const std::string& email() const { return email_; }
    const std::string& hideEmail() const { return hideEmail_; }
    const std::string& nickName() const { return nickName_; }
    Date lastLoginTime() const { return lastLoginTime_; }
    const std::optional<Date>& bindDate() const { return bindDate_; }
    const std::string& code() const { return code_; }
    int64_t type() const { return type_; }
    int64_t schoolId() const { return schoolId_; }
    const std::string& studentName() const { return studentName_; }

    // The model keyed by field name, dates as seconds since 1970 (null when absent).
    Value dictionary() const;

    // A new row in `context` holding the sixteen fields; `realId` and `portraitUrl` stay empty.
    std::shared_ptr<AccountRecord> insertRecord(Context& context) const;
    // What a new sign-in refreshes on the row it finds: every field but `userId` and `loginToken`.
    void updateRecord(AccountRecord& record) const;

private:
    Account() = default;

    std::string userId_;
    std::string accessToken_;
    std::string sign_;
    std::optional<Date> accessTokenExpireTime_;
    std::string loginToken_;
    std::string mobile_;
    std::string hideMobile_;
    std::string email_;
    std::string hideEmail_;
    std::string nickName_;
    Date lastLoginTime_;
    std::optional<Date> bindDate_;
    std::string code_;
    int64_t type_ = 0;
    int64_t schoolId_ = 0;
    std::string studentName_;
};
