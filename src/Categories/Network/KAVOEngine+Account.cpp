/*
 * Sends the account calls in two ways. Registration, the code check, the code request and the
 * password reset are rows that name a server method, its field keys with their nil conditions and
 * the count of signed values; their methods only pass values to run in row order. Sign-in and the
 * user check do not use a row: they check their arguments, build their own fields and post them
 * directly. Callbacks are moved along to the call that will use them.
 */
#include <utility>

#include "Categories/Network/KAVOEngine.h"
#include "Categories/Network/ServiceOperation.h"
#include "Categories/Network/Sign.h"
#include "Platform/Foundation/Bundle.h"

// The account service: sign-in, registration, SMS codes and password reset.

namespace {

// Each signature covers the first values of its row; registration leaves the SMS code out.
const auto registration =
    ServiceOperation::account("RegisterV2",
                              {required("user", "user != nil"), required("pwd", "password != nil"),
                               required("smsCode", "smsCode != nil")},
                              2);
// The count of 2 takes in both values, so the SMS code is signed here, which registration's 2 of 3
// does not do.
const auto smsCodeCheck = ServiceOperation::account(
    "VerifyMobileSmsCodeV2",
    {required("mobile", "mobilePhoneNumber != nil"), required("smsCode", "smsCode != nil")}, 2);
const auto smsCodeRequest =
    ServiceOperation::account("SmsLoginSendSmsCodeV5", {required("mobile", "mobilePhoneNumber != nil")}, 1);
// A count of 3 signs the whole row: user, code and new password.
const auto passwordReset =
    ServiceOperation::account("ResetPwdStep3SetNewPwd",
                              {required("user", "user != nil"), required("code", "smsCode != nil"),
                               required("newPwd", "newPassword != nil")},
                              3);

}  // namespace

KAVOEngine::Task KAVOEngine::authenticatedClientWithUser(const OptionalText& user,
                                                         const OptionalText& password, ItemSuccess success,
                                                         Failure failure) {
    // This must come first: the lines below dereference both values, which is undefined for an
    // empty optional.
    if (!requireArguments({{"user != nil", user}, {"password != nil", password}}, failure)) return nullptr;
    // The service wants the name and password enciphered; the signature covers the plain values.
    auto key = Bundle::main().stringForInfoDictionaryKey("KAVOSigningKeys.loginField");
    auto encodeUser = Sign::openSSLEncryptWithString(*user, key);
    auto encodePwd = Sign::openSSLEncryptWithString(*password, key);
    // Both values must be enciphered before any field is built; one missing result ends the call
    // on the failure path and nothing is posted.
    if (!encodeUser || !encodePwd)
        return failWithoutSending("The login fields could not be enciphered.", failure);
    Fields fields{{"encodeUser", *encodeUser},
                  {"encodePwd", *encodePwd},
                  {"appOption", "1"},
                  {"accessTokenOption", "1"}};
    return postAccount("CheckLoginV3App", std::move(fields), {*user, *password},
                       itemReply(accountEnvelope, std::move(success)), std::move(failure));
}

KAVOEngine::Task KAVOEngine::checkedUserWithUser(const OptionalText& user, NumberSuccess success,
                                                 Failure failure) {
    if (!requireArguments({{"user != nil", user}}, failure)) return nullptr;
    // This one call carries the fixed "sign" "v" and no guid.
    Fields fields{{"method", "CheckUserV2"}, {"appid", accountApplicationId}, {"user", *user}, {"sign", "v"}};
    // The reply itself is read as the number, with no envelope around it, so it goes to integerOf
    // directly; an empty callback is skipped.
    auto onReply = [success = std::move(success)](int status, const Value& reply) {
        if (success) success(status, integerOf(reply));
    };
    // Goes through postForm, since postAccount takes values to sign and this call has none.
    return postForm(serviceURL("account") + accountPath, fields, std::move(onReply), std::move(failure));
}

KAVOEngine::Task KAVOEngine::registeredClientWithUser(const OptionalText& user, const OptionalText& password,
                                                      const OptionalText& smsCode, ItemSuccess success,
                                                      Failure failure) {
    return run(registration, {user, password, smsCode}, std::move(success), std::move(failure));
}

KAVOEngine::Task KAVOEngine::verifyMobileSmsCodeWithMobile(const OptionalText& mobilePhoneNumber,
                                                           const OptionalText& smsCode, StatusSuccess success,
                                                           Failure failure) {
    return run(smsCodeCheck, {mobilePhoneNumber, smsCode}, std::move(success), std::move(failure));
}

KAVOEngine::Task KAVOEngine::sendSmsCodeWithMobile(const OptionalText& mobilePhoneNumber,
                                                   StatusSuccess success, Failure failure) {
    return run(smsCodeRequest, {mobilePhoneNumber}, std::move(success), std::move(failure));
}

// The code comes before the new password, unlike registration, where the password is second. Both
// have the same type, so a swap would compile and send each under the other's key.
KAVOEngine::Task KAVOEngine::resetClientPasswordWithUser(const OptionalText& user,
                                                         const OptionalText& smsCode,
                                                         const OptionalText& newPassword, ItemSuccess success,
                                                         Failure failure) {
    return run(passwordReset, {user, smsCode, newPassword}, std::move(success), std::move(failure));
}
