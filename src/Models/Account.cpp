/*
 * Carries the server's account data into the stored account row. initWithDictionary converts the
 * reply's values to the fields' types and gives no account if there is no usable user id. From an
 * Account, insertRecord creates a new row by way of dictionary(), while updateRecord writes the
 * fields of an existing row directly. A field added to the account therefore has to be handled on
 * both paths.
 */
#include "Models/Account.h"

#include "Categories/StringUtil.h"
#include "Models/Records/AccountRecord.h"
#include "Platform/CoreData/ManagedObject.h"
#include "Platform/CoreData/RecordMapper.h"

namespace {

// True for integers only. Callers that also accept a Double test for it themselves; the user id
// check doesn't, so an id sent as a Double is refused.
bool isWholeNumber(const Value& value) {
    return value.type() == Value::Type::Integer;
}

// Text as it is, a number as its decimal text; anything else (null included) the empty text.
std::string accountText(const Value& value) {
    if (value.isString() || isWholeNumber(value) || value.type() == Value::Type::Double)
        return value.string();
    return "";
}

// A number, or text that is a whole decimal number; anything else (null, "" and a number that fails
// Value's check included) 0.
int64_t numberOf(const Value& value) {
    if (isWholeNumber(value) || value.type() == Value::Type::Double) return value.integer();
    if (!value.isString()) return 0;
    return value.numberAs<int64_t>(Value::NumberText::whole).value_or(0);
}

std::optional<Date> dateOf(const Value& value) {
    // A null or a number gives no date; text is read with the pattern of Account::dateFormatter.
    if (!value.isString()) return std::nullopt;
    return Account::dateFormatter().dateFromString(value.string());
}

Value storedSecondsOf(const std::optional<Date>& date) {
    // A missing date becomes a null value, so its key still appears in dictionary().
    return date ? valueFromDate(date->timePoint()) : Value();
}

std::optional<Clock::TimePoint> timePointOf(const std::optional<Date>& date) {
    if (!date) return std::nullopt;
    return date->timePoint();
}

}  // namespace

std::optional<Account> Account::initWithDictionary(const Value& dictionary, const std::string& rawLogin) {
    if (!dictionary.isDictionary()) return std::nullopt;
    const Value& userId = dictionary["UserId"];
    // Every reader finds the account by its user id; a row without one would be nobody's.
    if (!(userId.isString() || isWholeNumber(userId)) || userId.string().empty()) return std::nullopt;

    Account account;
    // Ids are kept as text, so a numeric 42 is stored as "42".
    account.userId_ = userId.string();
    account.accessToken_ = accountText(dictionary["AccessToken"]);
    account.sign_ = accountText(dictionary["Sign"]);
    account.accessTokenExpireTime_ = dateOf(dictionary["AccessTokenExpireTime"]);
    account.loginToken_ = accountText(dictionary["LoginToken"]);
    account.mobile_ = accountText(dictionary["Mobile"]);
    account.hideMobile_ = accountText(dictionary["HideMobile"]);
    account.email_ = accountText(dictionary["Email"]);
    account.hideEmail_ = accountText(dictionary["HideEmail"]);
    account.nickName_ = accountText(dictionary["NickName"]);
    account.bindDate_ = dateOf(dictionary["BindDate"]);
    account.type_ = numberOf(dictionary["Type"]);
    account.schoolId_ = numberOf(dictionary["SchoolId"]);
    // A present null names no student and no code; only an absent key takes the defaults.
    account.code_ = dictionary.contains("Code") ? accountText(dictionary["Code"]) : guestCode;
    // `rawLogin` matters only here, where it supplies the name for a reply that has no
    // "StudentName" key.
    account.studentName_ =
        dictionary.contains("StudentName") ? accountText(dictionary["StudentName"]) : noBindName(rawLogin);
    // Taken from the local clock at the time of the call, not from the reply.
    account.lastLoginTime_ = Date::now();
    return account;
}

DateFormatter Account::dateFormatter() {
    // HH counts hours from 00 to 23, and the pattern carries no time zone.
    return DateFormatter("yyyy-MM-dd HH:mm:ss");
}

Value Account::dictionary() const {
    // The keys are spelled like AccountRecord's fields, not like the reply's: "UserId" comes in
    // and "userId" goes out. insertRecord builds its row from them, so a key and its record field
    // must be renamed together.
    return Value::Dictionary{
        {"userId", userId_},
        {"accessToken", accessToken_},
        {"sign", sign_},
        {"accessTokenExpireTime", storedSecondsOf(accessTokenExpireTime_)},
        {"loginToken", loginToken_},
        {"mobile", mobile_},
        {"hideMobile", hideMobile_},
        {"email", email_},
        {"hideEmail", hideEmail_},
        {"nickName", nickName_},
        {"lastLoginTime", storedSecondsOf(lastLoginTime_)},
        {"bindDate", storedSecondsOf(bindDate_)},
        {"code", code_},
        {"type", static_cast<long long>(type_)},
        {"schoolId", static_cast<long long>(schoolId_)},
        {"studentName", studentName_},
    };
}

std::shared_ptr<AccountRecord> Account::insertRecord(Context& context) const {
    RecordMapper<AccountRecord> mapper;
    // Only the chat step of the sign-in knows these two.
    mapper.excludingKeys({"realId", "portraitUrl"});
    // The dictionary has no entry for either excluded key, so the new row gets no value for them
    // from here.
    return mapper.managedObjectFromModel(dictionary(), context);
}

// The user id isn't written, so `record` must already be this account's row. realId and
// portraitUrl are left alone too, which keeps what the chat step stored. Everything else is
// overwritten, and a date missing from the new reply clears the stored one.
void Account::updateRecord(AccountRecord& record) const {
    record.lastLoginTime = lastLoginTime_.timePoint();
    record.nickName = nickName_;
    record.accessToken = accessToken_;
    record.accessTokenExpireTime = timePointOf(accessTokenExpireTime_);
    record.sign = sign_;
    record.mobile = mobile_;
    record.hideMobile = hideMobile_;
    record.email = email_;
    record.hideEmail = hideEmail_;
    record.type = type_;
    record.bindDate = timePointOf(bindDate_);
    record.schoolId = schoolId_;
    record.code = code_;
    record.studentName = studentName_;
}
