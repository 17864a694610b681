/*
 * Keeps the signed-in user's session in two places: plain identifiers go to the user defaults and
 * secrets to the keychain. The defaults setters and deleters pass through two small helpers that
 * change a value and then synchronise. The keychain items share one service name and differ by
 * account. Only the password is transformed on its way in; the other values are stored as given.
 */
#include "Models/SessionKeychain.h"

#include "Categories/Network/Sign.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Security/Keychain.h"

namespace {

// These names locate values saved by earlier launches, so changing one makes the stored value
// unreachable.
constexpr char kRawLoginKey[] = "RawLogin";
constexpr char kUserIdKey[] = "UserId";
constexpr char kRongTokenKey[] = "RongToken";

constexpr char kKeychainService[] = "KAVOStudentSession";
constexpr char kPasswordAccount[] = "Password";
constexpr char kAccessTokenAccount[] = "AccessToken";

// Written through at once, so a session stored just before the app ends survives it.
bool storeDefault(const char* key, const std::string& value) {
    UserDefaults& defaults = UserDefaults::standard();
    defaults.setObject(value, key);
    // The result is that of the synchronisation, which covers the whole defaults store and not
    // just this key.
    return defaults.synchronize();
}

bool removeDefault(const char* key) {
    UserDefaults& defaults = UserDefaults::standard();
    defaults.removeObjectForKey(key);
    return defaults.synchronize();
}

}  // namespace

std::optional<std::string> SessionKeychain::rawLogin() {
    return UserDefaults::standard().stringForKey(kRawLoginKey);
}

bool SessionKeychain::setRawLogin(const std::string& rawLogin) {
    return storeDefault(kRawLoginKey, rawLogin);
}

std::optional<std::string> SessionKeychain::userId() {
    return UserDefaults::standard().stringForKey(kUserIdKey);
}

bool SessionKeychain::setUserId(const std::string& userId) {
    return storeDefault(kUserIdKey, userId);
}

bool SessionKeychain::deleteUserId() {
    return removeDefault(kUserIdKey);
}

std::optional<std::string> SessionKeychain::rongToken() {
    return UserDefaults::standard().stringForKey(kRongTokenKey);
}

bool SessionKeychain::setRongToken(const std::string& rongToken) {
    return storeDefault(kRongTokenKey, rongToken);
}

bool SessionKeychain::deleteRongToken() {
    return removeDefault(kRongTokenKey);
}

std::optional<std::string> SessionKeychain::password() {
    // Returns the stored container as it is; decrypting it is left to the caller.
    return Keychain::passwordForService(kKeychainService, kPasswordAccount);
}

KeychainResult SessionKeychain::setPassword(const std::string& password) {
    std::optional<std::string> container = Sign::AES256Encrypt(password);
    // Without a container nothing new can be stored, so the old item goes and the caller gets a
    // default `KeychainResult`, which doesn't carry the deletion's outcome.
    if (!container) {
        deletePassword();
        return {};
    }
    return Keychain::setPassword(*container, kKeychainService, kPasswordAccount);
}

bool SessionKeychain::deletePassword() {
    return Keychain::deletePasswordForService(kKeychainService, kPasswordAccount);
}

std::optional<std::string> SessionKeychain::accessToken() {
    return Keychain::passwordForService(kKeychainService, kAccessTokenAccount);
}

KeychainResult SessionKeychain::setAccessToken(const std::string& accessToken) {
    // Unlike the password, the token is handed to the keychain without `Sign::AES256Encrypt`.
    return Keychain::setPassword(accessToken, kKeychainService, kAccessTokenAccount);
}

bool SessionKeychain::deleteAccessToken() {
    return Keychain::deletePasswordForService(kKeychainService, kAccessTokenAccount);
}
