#pragma once

#include <optional>
#include <string>

// The session of the signed-in user, kept across launches: the login name, the user id and the
// chat token in the user defaults, the stored password and the access token in the keychain.
// Every subsystem finds the current user through userId(). Getters give nothing when the item is
// absent. The password item holds only the stored-password container (Sign::AES256Encrypt), never
// the password as typed. No value ever reaches a log. Main thread.
//
//   SessionKeychain::setPassword(*Sign::AES256Encrypt(typed));
//   auto typed = Sign::AES256Decrypt(SessionKeychain::password().value_or(""));
class SessionKeychain {
public:
    // User-defaults items. Each change is synchronised at once and answers true.
    static std::optional<std::string> rawLogin();
    static bool setRawLogin(const std::string& rawLogin);

    static std::optional<std::string> userId();
    static bool setUserId(const std::string& userId);
    static bool deleteUserId();

    static std::optional<std::string> rongToken();
    static bool setRongToken(const std::string& rongToken);
    static bool deleteRongToken();

    // Keychain items. Setters and deletes answer whether the keychain took the change.
    static std::optional<std::string> password();
    static bool setPassword(const std::string& storedPasswordContainer);
    static bool deletePassword();

    static std::optional<std::string> accessToken();
    static bool setAccessToken(const std::string& accessToken);
    static bool deleteAccessToken();
};
