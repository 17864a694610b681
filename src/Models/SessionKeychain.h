#pragma once

#include <optional>
#include <string>

// The session of the signed-in user: the login name, user id and chat token in user defaults
// ("RawLogin", "UserId", "RongToken"), the stored password and the access token in the keychain
// (accounts "Password" and "AccessToken"). Getters give none when nothing is stored. User-defaults
// changes are written at once and answer true; keychain changes answer whether they took.
// Main thread.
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

    // The Base64 text of the stored-password container; setPassword() takes the password as typed.
    static std::optional<std::string> password();
    static bool setPassword(const std::string& password);
    static bool deletePassword();

    static std::optional<std::string> accessToken();
    static bool setAccessToken(const std::string& accessToken);
    static bool deleteAccessToken();
};
