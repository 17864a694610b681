#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "AccountFixture.h"
#include "Categories/Network/Sign.h"
#include "Models/SessionKeychain.h"
#include "Platform/Foundation/Json.h"
#include "Platform/Security/Keychain.h"

namespace {

// One session item: its operations and where the value must land. `get` gives back what was set;
// `stored` is what the item itself holds (for the password, its container).
struct SessionItem {
    const char* name;
    std::function<std::optional<std::string>()> get;
    std::function<bool(const std::string&)> set;
    std::function<bool()> remove;  // empty: the item is never deleted
    bool inKeychain;
    const char* key;
    std::function<std::optional<std::string>()> stored;
};

// A keychain setter as one that answers whether the item was stored.
std::function<bool(const std::string&)> stored(KeychainResult (*set)(const std::string&)) {
    return [set](const std::string& value) { return static_cast<bool>(set(value)); };
}

std::optional<std::string> typedPassword() {
    return Sign::AES256Decrypt(SessionKeychain::password().value_or(""));
}

const std::vector<SessionItem>& sessionItems() {
    static const std::vector<SessionItem> items = {
        {"login name",
         SessionKeychain::rawLogin,
         SessionKeychain::setRawLogin,
         {},
         false,
         "RawLogin",
         SessionKeychain::rawLogin},
        {"user id", SessionKeychain::userId, SessionKeychain::setUserId, SessionKeychain::deleteUserId, false,
         "UserId", SessionKeychain::userId},
        {"chat token", SessionKeychain::rongToken, SessionKeychain::setRongToken,
         SessionKeychain::deleteRongToken, false, "RongToken", SessionKeychain::rongToken},
        {"password", typedPassword, stored(SessionKeychain::setPassword), SessionKeychain::deletePassword,
         true, "Password", SessionKeychain::password},
        {"access token", SessionKeychain::accessToken, stored(SessionKeychain::setAccessToken),
         SessionKeychain::deleteAccessToken, true, "AccessToken", SessionKeychain::accessToken},
    };
    return items;
}

// The keychain file's items of every service, account to value.
std::map<std::string, std::string> keychainAccounts() {
    std::ifstream in(Keychain::keychainFile());
    std::stringstream text;
    text << in.rdbuf();
    Value services = parseJson(text.str()).value_or(Value());
    std::map<std::string, std::string> accounts;
    for (const auto& [service, items] : services.dictionary()) {
        for (const auto& [account, value] : items.dictionary()) accounts[account] = value.string();
    }
    return accounts;
}

}  // namespace

class SessionKeychainTest : public AccountFixture {};

TEST_F(SessionKeychainTest, EachItemIsKeptWhereItBelongsAndSurvivesARelaunch) {
    for (const SessionItem& item : sessionItems()) {
        SCOPED_TRACE(item.name);
        EXPECT_EQ(item.get(), std::nullopt);
        std::string value = std::string("value of ") + item.key;
        EXPECT_TRUE(item.set(value));
        EXPECT_EQ(item.get(), value);
        if (item.inKeychain) {
            EXPECT_EQ(keychainAccounts()[item.key], item.stored());
            EXPECT_TRUE(UserDefaults::standard().objectForKey(item.key).isNull());
        } else {
            EXPECT_EQ(UserDefaults::standard().stringForKey(item.key), item.stored());
            EXPECT_EQ(keychainAccounts().count(item.key), 0u);
        }
    }

    // A new process reads the files afresh.
    UserDefaults::standard().reset();
    for (const SessionItem& item : sessionItems())
        EXPECT_EQ(item.get(), std::string("value of ") + item.key) << item.name;

    struct stat status {};
    ASSERT_EQ(stat(Keychain::keychainFile().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(SessionKeychainTest, DeletesLeaveTheLoginNameAndTheOtherItems) {
    for (const SessionItem& item : sessionItems()) item.set(std::string("value of ") + item.key);

    for (const SessionItem& item : sessionItems()) {
        if (!item.remove) continue;
        SCOPED_TRACE(item.name);
        EXPECT_TRUE(item.remove());
        EXPECT_EQ(item.get(), std::nullopt);
        UserDefaults::standard().reset();
        EXPECT_EQ(item.get(), std::nullopt);
        EXPECT_EQ(SessionKeychain::rawLogin(), "value of RawLogin");
    }
    // A keychain delete of an item that is not there reports it; a user-defaults delete never fails.
    EXPECT_FALSE(SessionKeychain::deletePassword());
    EXPECT_TRUE(SessionKeychain::deleteUserId());
}

TEST_F(SessionKeychainTest, ThePasswordIsKeptOnlyAsItsContainer) {
    const std::string typed = "Pa55 word中";
    ASSERT_TRUE(SessionKeychain::setPassword(typed));

    std::string container = keychainAccounts()["Password"];
    EXPECT_EQ(SessionKeychain::password(), container);
    EXPECT_EQ(container.find("Pa55"), std::string::npos);
    EXPECT_EQ(Sign::AES256Decrypt(container), typed);

    // After sign-out the screen's prefill decrypts nothing into nothing.
    SessionKeychain::deletePassword();
    EXPECT_EQ(Sign::AES256Decrypt(SessionKeychain::password().value_or("")), std::nullopt);
}
