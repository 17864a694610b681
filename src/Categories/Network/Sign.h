#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Categories/Network/Fields.h"
#include "Platform/Foundation/Value.h"

// The request signatures the school's services check, the login-field cipher and the container
// in which the sign-in keeps the password on the device. Every signature lower-cases its whole
// text, shared key included, and sends the upper-case MD5 of it. Shared keys come from the
// bundle ("KAVOSigningKeys"). Pure functions; any thread.
//
//   Fields form = Sign::creatParametersSignDictionary({{"method", "GetCommentList"}, {"appid", "5004"}});
//   // form holds "method", "appid" and "sign"
class Sign {
public:
    // The exam service takes "Method" and "Sign" in the query and the rest as a form.
    struct ExamRequest {
        std::string URL;
        Fields parameters;
    };

    // Course signature: the non-empty fields plus "sign" over them and the course key.
    static Fields creatParametersSignDictionary(const Fields& fields);

    // Exam signature over the method, the exam key and `userInfo`'s "UserId". The parameters hold
    // "UserInfo" and, when given, "BatchData" as compact JSON text.
    static ExamRequest creatMyParametersSignDictionary(const std::string& method, const Value& userInfo,
                                                       const std::optional<Value>& batchData = std::nullopt);

    // Avatar signature: a copy of `fields` plus "sign" over "userId" and the avatar key.
    static Fields createUploadHeaderImageDictionary(const Fields& fields);

    // Account signature: method, application id "90116", the request's "guid", the signed values
    // in the operation's order and the account key. The guid is sent as given (upper case).
    static std::string accountSignature(const std::string& method, const std::string& uuid,
                                        const std::vector<std::string>& signedValues);

    // MD5 of the text (up to its first zero byte) as 32 hexadecimal digits, upper case when asked.
    // Empty only if the digest is unavailable, which the service then rejects.
    static std::string createMD5String(const std::string& text, bool isCapitalization);

    // A new random UUID, upper case; empty only if the random source fails.
    static std::string createUUIDString();

    // Login-field cipher: the text filled with zero bytes to a multiple of 16, AES-256-ECB under
    // `key`, Base64 with lines. None if the cipher fails.
    static std::optional<std::string> openSSLEncryptWithString(const std::string& text,
                                                               const std::string& key);

    // The stored-password container in Base64, under the bundle's container password. A
    // damaged, foreign or undecodable container gives none.
    static std::optional<std::string> AES256Encrypt(const std::string& text);
    static std::optional<std::string> AES256Decrypt(const std::string& base64);

    // SHA-1 of the text (up to its first zero byte) as 40 lower-case hexadecimal digits.
    static std::string sha1(const std::string& text);
};
