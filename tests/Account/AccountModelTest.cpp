/*
 * Feeds login replies to Account::initWithDictionary and checks the account that comes out, then
 * the row it is stored in. The cases are variations on one signed-in student's dictionary, going
 * from a full reply through absent, null and ill-typed values to an insert and an update. The
 * fixture sets the device to Shanghai time, because the date texts in the replies name no time
 * zone.
 */
#include "AccountFixture.h"
#include "Models/Account.h"
#include "Models/Records/AccountRecord.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/Json.h"
#include "support/DeviceSettings.h"

namespace {

// 2016-03-01 09:30:00 in Shanghai.
constexpr int64_t kMarchFirstMorning = 1456795800;

// The extra keys replace those the script's account already has, so a case spells out just what it
// changes.
Value loginDictionary(Value::Dictionary extra = {}) {
    Value dictionary = SchoolScript::signedInStudent().account;
    for (auto& [key, value] : extra) dictionary.set(key, value);
    return dictionary;
}

Value without(Value dictionary, std::initializer_list<const char*> keys) {
    for (const char* key : keys) dictionary.remove(key);
    return dictionary;
}

// An absent date becomes -1, so that a comparison fails with a readable number instead of reading
// an empty optional.
int64_t secondsOf(const std::optional<Date>& date) {
    return date ? date->millisecondsSince1970() / 1000 : -1;
}

}  // namespace

class AccountModelTest : public AccountFixture {
protected:
    // Read as UTC+8, 2016-03-01 09:30:00 is 01:30:00 UTC, which is 1456795800. In another zone the
    // date checks would be off by the difference.
    ScopedDeviceSettings shanghai{"Asia/Shanghai", "zh_CN"};
};

TEST_F(AccountModelTest, AMergedReplyBecomesTheAccount) {
    // The clock stands still while the account is made, so that the last login time can be
    // compared exactly. It is set going again before the first assertion that could leave the test
    // early.
    Clock::useManual(Clock::TimePoint(std::chrono::seconds(1700000000)));
    auto account = Account::initWithDictionary(loginDictionary({{"BindDate", "2016-03-01 09:30:00"},
                                                                {"Code", "S2016001"},
                                                                {"Type", 1},
                                                                {"SchoolId", 12},
                                                                {"StudentName", "王小明"}}),
                                               "13812345678");
    Clock::useSystem();
    ASSERT_TRUE(account);
    EXPECT_EQ(account->userId(), "20001");
    EXPECT_EQ(account->accessToken(), "at-20001-secret");
    EXPECT_EQ(account->sign(), "sg-20001");
    EXPECT_EQ(account->loginToken(), "lt-first");
    EXPECT_EQ(account->mobile(), "13812345678");
    // The first three and the last four digits stay: 13812345678 becomes 138****5678.
    EXPECT_EQ(account->hideMobile(), "138****5678");
    EXPECT_EQ(account->email(), "xiaoming@example.com");
    // Three characters of the name stay, and so does everything from the @ on.
    EXPECT_EQ(account->hideEmail(), "xia****@example.com");
    EXPECT_EQ(account->nickName(), "小明");
    EXPECT_EQ(secondsOf(account->bindDate()), kMarchFirstMorning);
    // 31 days after 09:30 on 1 March, less 5400 seconds, is 08:00 on 1 April in Shanghai.
    EXPECT_EQ(secondsOf(account->accessTokenExpireTime()), kMarchFirstMorning + 31 * 86400 - 5400);
    EXPECT_EQ(account->lastLoginTime().millisecondsSince1970(), 1700000000000);
    EXPECT_EQ(account->code(), "S2016001");
    EXPECT_EQ(account->type(), 1);
    EXPECT_EQ(account->schoolId(), 12);
    EXPECT_EQ(account->studentName(), "王小明");
}

TEST_F(AccountModelTest, AbsentKeysTakeTheDefaultsAndNullsStayEmpty) {
    struct Case {
        const char* name;
        Value dictionary;
        // The name the person logged in with. Where the reply names no student, the expected
        // student name is made from it: a number is masked, an e-mail address is used as it is.
        const char* rawLogin;
        // An absent code gives GUEST, while a code that is present but null gives an empty text.
        const char* code;
        const char* studentName;
        // Null, an empty text and an absent student all give 0; the text "15" is read as the
        // number 15.
        int64_t schoolId;
    } cases[] = {
        {"no student: guest with the masked mobile", loginDictionary({{"Type", 5}}), "13812345678", "GUEST",
         "138****5678", 0},
        {"an e-mail login names itself", loginDictionary({{"Type", 5}}), "xm@example.com", "GUEST",
         "xm@example.com", 0},
        {"a short login name is masked without reading past its end", loginDictionary(), "12345", "GUEST",
         "123****", 0},
        {"present nulls",
         loginDictionary({{"Code", nullptr}, {"StudentName", nullptr}, {"SchoolId", nullptr}}), "13812345678",
         "", "", 0},
        {"an empty school id", loginDictionary({{"SchoolId", ""}}), "13812345678", "GUEST", "138****5678", 0},
        {"a school id as text", loginDictionary({{"SchoolId", "15"}}), "13812345678", "GUEST", "138****5678",
         15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto account = Account::initWithDictionary(c.dictionary, c.rawLogin);
        ASSERT_TRUE(account);
        EXPECT_EQ(account->code(), c.code);
        EXPECT_EQ(account->studentName(), c.studentName);
        EXPECT_EQ(account->schoolId(), c.schoolId);
    }
}

TEST_F(AccountModelTest, UntrustedValuesNeverMakeAHalfAccount) {
    // No account at all without a user id to find it by.
    for (const Value& dictionary :
         {Value(), Value("UserId"), Value(Value::Array{loginDictionary()}),
          without(loginDictionary(), {"UserId"}), loginDictionary({{"UserId", ""}}),
          loginDictionary({{"UserId", nullptr}}), loginDictionary({{"UserId", Value::Array{"20001"}}}),
          loginDictionary({{"UserId", 2.5}})}) {
        // Covers a reply that is no dictionary, and a user id that is missing, empty, null, an
        // array or a fraction. A whole number is accepted, as the account below shows.
        EXPECT_FALSE(Account::initWithDictionary(dictionary, "13812345678")) << toJsonString(dictionary);
    }

    // Values of the wrong kind leave only their own field empty.
    auto account = Account::initWithDictionary(loginDictionary({{"UserId", 20001},
                                                                {"Type", "学生"},
                                                                {"SchoolId", Value::Dictionary{{"id", 3}}},
                                                                {"NickName", Value::Array{"a"}},
                                                                {"BindDate", "2016/03/01"},
                                                                {"AccessTokenExpireTime", 1456795800},
                                                                {"Code", true}}),
                                               "13812345678");
    ASSERT_TRUE(account);
    EXPECT_EQ(account->userId(), "20001");
    EXPECT_EQ(account->type(), 0);
    EXPECT_EQ(account->schoolId(), 0);
    EXPECT_EQ(account->nickName(), "");
    EXPECT_EQ(account->bindDate(), std::nullopt);
    // 1456795800 would be a sensible time in seconds, yet the expiry is left empty, because it
    // comes as a number and not as a date text.
    EXPECT_EQ(account->accessTokenExpireTime(), std::nullopt);
    // A code of the wrong kind counts as present, so it ends up empty like a null and does not
    // become GUEST.
    EXPECT_EQ(account->code(), "");
    EXPECT_EQ(account->accessToken(), "at-20001-secret");
}

TEST_F(AccountModelTest, TheRowHoldsTheSixteenFieldsAndAnUpdateKeepsItsIdentity) {
    auto first = Account::initWithDictionary(
        loginDictionary({{"BindDate", "2016-03-01 09:30:00"}, {"Type", 5}, {"SchoolId", 0}}), "13812345678");
    ASSERT_TRUE(first);
    bool saved = false;
    // The ASSERT_TRUE inside the block leaves the block only, not the test. The completion copies
    // the success flag, so a save that fails keeps the wait below from being met.
    CoreDataStack::saveWithBlock([&](Context& local) { ASSERT_TRUE(first->insertRecord(local)); },
                                 [&](bool success, const std::string&) { saved = success; });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return saved; }));

    auto row = AccountRecord::findFirstByAttribute("userId", "20001");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->accessToken, "at-20001-secret");
    EXPECT_EQ(row->loginToken, "lt-first");
    EXPECT_EQ(row->hideEmail, "xia****@example.com");
    EXPECT_EQ(row->code, "GUEST");
    EXPECT_EQ(row->type, 5);
    EXPECT_EQ(row->studentName, "138****5678");
    ASSERT_TRUE(row->bindDate);
    EXPECT_EQ(std::chrono::system_clock::to_time_t(*row->bindDate), kMarchFirstMorning);
    ASSERT_TRUE(row->lastLoginTime);
    // The reply gives the account neither of these two, so a new row starts with them empty.
    EXPECT_EQ(row->realId, "");
    EXPECT_EQ(row->portraitUrl, "");

    auto second = Account::initWithDictionary(
        loginDictionary(
            {{"UserId", "other"}, {"LoginToken", "lt-second"}, {"Code", "S1"}, {"Type", 1}, {"SchoolId", 3}}),
        "13812345678");
    // The second account differs in user id and login token as well, to show that an update passes
    // over both: the row keeps 20001 and lt-first while code, type and school change.
    second->updateRecord(*row);
    EXPECT_EQ(row->userId, "20001");
    EXPECT_EQ(row->loginToken, "lt-first");
    EXPECT_EQ(row->code, "S1");
    EXPECT_EQ(row->type, 1);
    EXPECT_EQ(row->schoolId, 3);
    // The second reply has no BindDate, and the update carries that over: the date stored before
    // is cleared, not kept.
    EXPECT_EQ(row->bindDate, std::nullopt);
}
