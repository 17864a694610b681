/*
 * Checks the account operations against the fake server: the form each one sends, its signature
 * and ciphers, and the callback that ends it. The fixture scripts the replies, and a table of rows
 * goes to a shared runner, which makes each call and compares the request received with the row. A
 * second test signs in several times to see which fields change from call to call.
 */
#include "EngineOperationTable.h"

namespace {

constexpr char accountPath[] = "/apis/usersv2.ashx";
constexpr const char* any = OperationCase::any;
using enum OperationCase::Signature;

class AccountOperationsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Data is JSON text inside JSON, so the engine has to decode it a second time to reach the
        // UserId of 7 that the table expects.
        server.reply(
            accountPath,
            ScriptedReply::raw(200, "text/html", R"({"Status":1,"Message":"ok","Data":"{\"UserId\":7}"})"));
        // This operation answers with a bare number, so it needs a reply of its own, chosen by its
        // method name.
        server.reply(accountPath, "CheckUserV2", ScriptedReply::raw(200, "text/plain", "3"));
    }

    // The form of one sign-in, after its reply.
    Fields signIn(const std::string& user, const std::string& password) {
        // Requests of an earlier sign-in would otherwise be merged into the form returned.
        server.clearRequests();
        EngineOutcome outcome;
        engine.authenticatedClientWithUser(user, password, outcome.item(), outcome.failure());
        // EXPECT and not ASSERT, since a fatal gtest assertion can stand only in a function
        // returning void.
        EXPECT_TRUE(outcome.wait());
        EXPECT_EQ(outcome.shape, "item");
        Fields fields;
        for (const auto& request : server.requests()) fields.insert(request.form.begin(), request.form.end());
        return fields;
    }
};

}  // namespace

TEST_F(AccountOperationsTest, EachOperationSendsItsSignedFormAndAnswersInItsShape) {
    std::vector<OperationCase> cases = {
        {"CheckLoginV3App",
         [](KAVOEngine& e, EngineOutcome& o) {
             // The space and the plus sign are easily confused in form encoding, and the Chinese
             // character takes several bytes in UTF-8.
             return e.authenticatedClientWithUser("Student01", "Pa55 word+中", o.item(), o.failure());
         },
         accountPath,
         {{"method", "CheckLoginV3App"},
          {"appid", "90116"},
          {"encodeUser", any},
          {"encodePwd", any},
          {"guid", any},
          {"sign", any},
          {"appOption", "1"},
          {"accessTokenOption", "1"}},
         "item",
         Account,
         {"Student01", "Pa55 word+中"},
         {{"encodeUser", "Student01"}, {"encodePwd", "Pa55 word+中"}}},
        {"CheckUserV2",
         [](KAVOEngine& e, EngineOutcome& o) {
             // Its sign is the constant v, so the row names no signature to check.
             return e.checkedUserWithUser("Student01", o.numberSuccess(), o.failure());
         },
         accountPath,
         {{"method", "CheckUserV2"}, {"appid", "90116"}, {"user", "Student01"}, {"sign", "v"}},
         "number"},
        {"RegisterV2",
         [](KAVOEngine& e, EngineOutcome& o) {
             // The SMS code is sent but is not among the signed values; the row for verifying a
             // mobile does list it there.
             return e.registeredClientWithUser("13800000000", "Pa55word", "246810", o.item(), o.failure());
         },
         accountPath,
         {{"method", "RegisterV2"},
          {"appid", "90116"},
          {"user", "13800000000"},
          {"pwd", "Pa55word"},
          {"guid", any},
          {"sign", any},
          {"smsCode", "246810"}},
         "item",
         Account,
         {"13800000000", "Pa55word"}},
        {"VerifyMobileSmsCodeV2",
         [](KAVOEngine& e, EngineOutcome& o) {
             return e.verifyMobileSmsCodeWithMobile("13800000000", "246810", o.status(), o.failure());
         },
         accountPath,
         {{"method", "VerifyMobileSmsCodeV2"},
          {"appid", "90116"},
          {"mobile", "13800000000"},
          {"smsCode", "246810"},
          {"guid", any},
          {"sign", any}},
         "status",
         Account,
         {"13800000000", "246810"}},
        {"SmsLoginSendSmsCodeV5",
         [](KAVOEngine& e, EngineOutcome& o) {
             return e.sendSmsCodeWithMobile("13800000000", o.status(), o.failure());
         },
         accountPath,
         {{"method", "SmsLoginSendSmsCodeV5"},
          {"appid", "90116"},
          {"mobile", "13800000000"},
          {"guid", any},
          {"sign", any}},
         "status",
         Account,
         {"13800000000"}},
        {"ResetPwdStep3SetNewPwd",
         [](KAVOEngine& e, EngineOutcome& o) {
             return e.resetClientPasswordWithUser("Student01", "246810", "NewPa55", o.item(), o.failure());
         },
         accountPath,
         {{"method", "ResetPwdStep3SetNewPwd"},
          {"appid", "90116"},
          {"user", "Student01"},
          {"code", "246810"},
          {"newPwd", "NewPa55"},
          {"guid", any},
          {"sign", any}},
         "item",
         Account,
         {"Student01", "246810", "NewPa55"}},
    };
    expectOperations(server, engine, cases, Value::Dictionary{{"UserId", 7}});
}

TEST_F(AccountOperationsTest, EachSignInSignsAnewButEnciphersAlike) {
    Fields first = signIn("Student01", "Pa55word");
    Fields second = signIn("Student01", "Pa55word");
    EXPECT_NE(first["guid"], second["guid"]);
    EXPECT_NE(first["sign"], second["sign"]);
    // Equal text must encipher to equal text, so the new guid must not enter the cipher.
    EXPECT_EQ(first["encodeUser"], second["encodeUser"]);
    EXPECT_EQ(first["encodePwd"], second["encodePwd"]);
    EXPECT_FALSE(first.contains("user"));
    EXPECT_FALSE(first.contains("password"));

    struct Case {
        std::string password;
        size_t encodedLength;
    } cases[] = {{"", 0}, {std::string(15, 'p'), 24}, {std::string(16, 'p'), 24}, {std::string(17, 'p'), 44}};
    // The lengths fit 16-byte blocks written as Base64: passwords of 15 and 16 characters fill one
    // block, which takes 24 characters; 17 need two blocks, 32 bytes, hence 44. A full block gains
    // no extra one, and an empty password stays empty.
    for (const auto& c : cases) {
        Fields form = signIn("Student01", c.password);
        EXPECT_EQ(form["encodePwd"].size(), c.encodedLength) << c.password;
        EXPECT_EQ(decryptLoginField(form["encodePwd"]), c.password);
    }
}
