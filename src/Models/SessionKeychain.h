#pragma once

#include <optional>
#include <string>

#include "Platform/Security/Keychain.h"

// The session of the signed-in user, kept across launches: the login name, the user id and the
// chat token in the user defaults ("RawLogin", "UserId", "RongToken"), the stored password and
// the access token in the keychain (accounts "Password" and "AccessToken"). Every subsystem finds
// the current user through userId(). Getters give none when nothing is stored. Changes are
// written at once and answer whether they reached the disk. No value ever reaches a log. Main
// thread.
//
// The password item holds only the stored-password container, never the password as typed:
//
//   SessionKeychain::setPassword(typed);
//   auto typedAgain = Sign::AES256Decrypt(SessionKeychain::password().value_or(""));
class SessionKeychain {
public:
    static std::optional<std::string> rawLogin();
    static bool setRawLogin(const std::string& rawLogin);

    static std::optional<std::string> userId();
    static bool setUserId(const std::string& userId);
    static bool deleteUserId();

    static std::optional<std::string> rongToken();
    static bool setRongToken(const std::string& rongToken);
    static bool deleteRongToken();

    // The Base64 text of the stored-password container (Sign::AES256Encrypt).
    static std::optional<std::string> password();
    // Stores the container of the password as typed. Should the container not be made, the
    // earlier password is removed as well, so that no stale one is offered later.
    static KeychainResult setPassword(const std::string& password);
    static bool deletePassword();

    static std::optional<std::string> accessToken();
    static KeychainResult setAccessToken(const std::string& accessToken);
    static bool deleteAccessToken();
};
