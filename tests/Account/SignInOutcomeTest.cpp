/*
 * Runs the login view model's sign-in against a scripted school server and checks how each run
 * ends, in two table-driven suites. One covers runs that stop before the session is stored, and
 * compares the device's session before and after. The other covers runs that store the session and
 * the row and then meet one outcome of the chat step. In both, the student is enrolled first and
 * the case's `arrange` then replaces single replies. The sign-in is asynchronous, so each test
 * subscribes through SignInWatch and turns the main run loop until its end condition holds.
 */
#include <functional>

#include "AccountFixture.h"
#include "Platform/Chat/ChatClient.h"
#include "Platform/CoreData/CoreDataStack.h"
#include "Platform/Http/HttpError.h"
#include "SignInSupport.h"
#include "support/RecordingServices.h"

namespace {

// A run that ends before anything is stored: a service refused or gave no usable answer.
struct StopCase {
    // Also becomes the last part of the GoogleTest name, so it must be unique in its suite and
    // hold only letters, digits and underscores.
    const char* name;
    // Called after the student is enrolled. It gets the fixture's own student by reference, so a
    // change made here also reaches the expectations that read the student afterwards.
    std::function<void(SchoolScript&, SchoolStudent&)> arrange;
    const char* password;  // null: the student's own
    // Refused when the account service itself turned the login down; Failed for the stops around
    // or after that answer, where the credentials are not what went wrong.
    LoginKind kind;
    // Null: the transport error's own description.
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct when a case fails.
void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.name;
}

// A run that stores the session and the row, then meets one outcome of the chat step.
struct ChatCase {
    const char* name;
    std::function<void(SchoolScript&, SchoolStudent&)> arrange;
    // True: the run sends one SignedIn result. False: it completes without a result, and the
    // person learns of the failure from the overlay only.
    bool signedIn;
    const char* shown;   // the overlay's message; "" for none
    const char* logged;  // a log line it must leave; null for none
    // The id that both the session and the row must end on: "rc20001" once the chat reply has
    // named the user, "20001" from the account service where it gave no usable user or no id of
    // its own.
    const char* finalUserId;
    // None where the reply brought no usable token. A token that the chat client then turns down
    // stays stored.
    std::optional<std::string> rongToken;
    // The chat client's current user afterwards (none: not set).
    std::optional<ChatUserInfo> chatUser;
    // The expected labels of the recorded navigation, in order. The number of labels is also part
    // of what the test waits for.
    std::vector<std::string> navigation;
};

void PrintTo(const ChatCase& c, std::ostream* os) {
    *os << c.name;
}

// The cases are built without a fixture object, so they cannot read its `student`. This stands
// above them so that it is initialized before they copy it.
const std::string kPortrait = SchoolScript::signedInStudent().portraitUrl;

}  // namespace

class SignInOutcomeTest : public AccountFixture {
protected:
    // The base set-up runs first, so that the view model is created in the environment it
    // prepares.
    void SetUp() override {
        AccountFixture::SetUp();
        services = std::make_shared<RecordingServices>();
        login = create<LoginViewModel>(services);
    }

    // Matches a part of a line, so a case names only the words that matter and not the whole line.
    bool logged(const std::string& text) {
        for (const auto& line : logLines()) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    // GoogleTest builds a new fixture object for each test, so a case may alter this student
    // without touching the next one.
    SchoolStudent student = SchoolScript::signedInStudent();
    std::shared_ptr<RecordingServices> services;
    std::shared_ptr<LoginViewModel> login;
};

class SignInStopTest : public SignInOutcomeTest, public ::testing::WithParamInterface<StopCase> {};

// Fills the device with an earlier session, lets one arranged sign-in stop, and expects session
// and row to be unchanged.
TEST_P(SignInStopTest, LeavesTheEarlierSessionAsItWas) {
    // Someone signed in before; a failed attempt must not touch that session.
    SessionKeychain::setRawLogin("13900000000");
    EXPECT_TRUE(SessionKeychain::setPassword("earlier password"));
    EXPECT_TRUE(SessionKeychain::setAccessToken("at-earlier"));
    SessionKeychain::setUserId("rc-earlier");
    SessionKeychain::setRongToken("rong-earlier");
    bool saved = false;
    // The save reports back through the main loop. The snapshot must wait for it, or it could
    // count no row and then differ from the later one for a reason that has nothing to do with the
    // sign-in.
    CoreDataStack::saveWithBlock(
        [](Context& local) { AccountRecord::createEntity(local)->userId = "rc-earlier"; },
        [&](bool success, const std::string&) { saved = success; });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return saved; }));
    SessionSnapshot earlier = SessionSnapshot::now();

    school.enrol(student);
    GetParam().arrange(school, student);
    // Constructing the watch starts the run, so the server must be fully arranged by now.
    SignInWatch watch(*login, student.loginName,
                      GetParam().password ? GetParam().password : student.password);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return watch.completed(); }, kRunTimeout));

    // An assertion that ends the test, because the next line reads the first result.
    ASSERT_EQ(watch.record().results.size(), 1u);
    const LoginResult& result = watch.record().results[0];
    EXPECT_EQ(result.kind, GetParam().kind);
    if (GetParam().text) {
        EXPECT_EQ(result.text, GetParam().text);
    } else {
        // The expected text is built from the same error type the transport uses, here for status
        // 500, so the table need not repeat the platform's wording.
        EXPECT_EQ(result.text, HttpError::withCode(HttpErrorCode::BadStatus, "500").description);
    }
    EXPECT_EQ(SessionSnapshot::now(), earlier);
    // The snapshot only counts rows. A row renamed to another user would leave the count at one,
    // so the id is checked as well.
    EXPECT_EQ(AccountRecord::findFirst()->userId, "rc-earlier");
    // The chat step comes after storing, so a run that stopped earlier must not have sent anything
    // to the chat server.
    for (const auto& request : server.requests())
        EXPECT_EQ(request.path.find("/imserver/"), std::string::npos);
    EXPECT_TRUE(services->requests.empty());
    // The test subscribes to the run directly and gets the failure as a result. The overlay shows
    // such a message when the run is started through the login command.
    EXPECT_EQ(shownMessage(), "");
}

// The last argument names each case, which gives for example
// Steps/SignInStopTest.LeavesTheEarlierSessionAsItWas/WrongPassword.
INSTANTIATE_TEST_SUITE_P(
    Steps, SignInStopTest,
    ::testing::Values(
        StopCase{"WrongPassword", [](SchoolScript&, SchoolStudent&) {}, "wrong password", LoginKind::Refused,
                 SchoolScript::wrongPasswordMessage},
        StopCase{"AccountServiceUnreachable",
                 [](SchoolScript& school, SchoolStudent&) {
                     // The account service has a fixed message for an unreachable server, while
                     // the same break of the course service below passes on the transport error's
                     // description.
                     school.breakService(SchoolScript::accountPath, "CheckLoginV3App");
                 },
                 nullptr, LoginKind::Failed, "网络请求失败"},
        StopCase{"RefusalWithoutMessage",
                 [](SchoolScript& school, SchoolStudent&) { school.loginReply(0, nullptr, nullptr); },
                 nullptr, LoginKind::Refused, "服务器异常"},
        StopCase{"LoginDataWithoutUserId",
                 [](SchoolScript& school, SchoolStudent& student) {
                     // The reply says success but lacks the id that the later steps need. That
                     // counts as a failure, not a refusal.
                     Value data = student.account;
                     data.remove("UserId");
                     school.loginReply(1, "登录成功", data);
                 },
                 nullptr, LoginKind::Failed, "服务器异常"},
        // The credentials were taken a step before: a no of the course service refuses nothing.
        StopCase{"UserTypeRefused",
                 [](SchoolScript& school, SchoolStudent&) { school.userTypeReply(0, "用户不存在", nullptr); },
                 nullptr, LoginKind::Failed, "用户不存在"},
        StopCase{"UserTypeBusy",
                 [](SchoolScript& school, SchoolStudent&) { school.userTypeReply(0, "系统繁忙", nullptr); },
                 nullptr, LoginKind::Failed, "系统繁忙"},
        // A transport failure of the course service is told in the platform's words; it is no refusal.
        StopCase{"CourseServiceUnreachable",
                 [](SchoolScript& school, SchoolStudent&) {
                     school.breakService(SchoolScript::userPath, "GetUserTypeByUserId");
                 },
                 nullptr, LoginKind::Failed, nullptr},
        StopCase{"UserTypeOfAnotherShape",
                 [](SchoolScript& school, SchoolStudent&) {
                     // Code 1 gets past the check for a refusal, so it is the array in place of
                     // named fields that must stop the run, with the general message.
                     school.userTypeReply(1, "", Value::Array{"S2016001"});
                 },
                 nullptr, LoginKind::Failed, "服务器异常"}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

class SignInChatStepTest : public SignInOutcomeTest, public ::testing::WithParamInterface<ChatCase> {};

// The chat step may succeed or fail, but what was stored before it must stay. Only the result, the
// overlay, the chat user and the navigation depend on its outcome.
TEST_P(SignInChatStepTest, KeepsTheStoredSessionAndEndsAsTheClientAnswers) {
    const ChatCase& c = GetParam();
    school.enrol(student);
    // Must follow enrol, which sets the working replies and would undo what the case arranges.
    c.arrange(school, student);

    SignInWatch watch(*login, student.loginName, student.password);
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
            // Completion alone is not enough, as the save of the chat id and the navigation may
            // land later. For a case without navigation the last condition holds from the start (0
            // == 0).
            return watch.completed() && SessionKeychain::userId() == c.finalUserId &&
                   services->requests.size() == c.navigation.size();
        },
        kRunTimeout));

    std::vector<LoginResult> expected;
    // With signedIn false the expected list stays empty: a failed chat step sends no Failed
    // result.
    if (c.signedIn) expected.push_back({LoginKind::SignedIn, "success"});
    EXPECT_EQ(watch.record().results, expected);
    EXPECT_EQ(shownMessage(), c.shown);
    if (c.logged) {
        EXPECT_TRUE(logged(c.logged)) << c.logged;
    }
    EXPECT_EQ(SessionKeychain::rongToken(), c.rongToken);
    EXPECT_EQ(ChatClient::shared().currentUserInfo(), c.chatUser);
    EXPECT_EQ(services->labels(), c.navigation);

    // The session and the row were stored before the chat step, whatever it met.
    EXPECT_EQ(SessionKeychain::rawLogin(), student.loginName);
    // The keychain holds the password encrypted, so it is decrypted before it is compared with the
    // typed one.
    EXPECT_EQ(Sign::AES256Decrypt(SessionKeychain::password().value_or("")), student.password);
    EXPECT_EQ(SessionKeychain::accessToken(), "at-20001-secret");
    auto rows = AccountRecord::findAll();
    ASSERT_EQ(rows.size(), 1u);
    // The row must carry the same id as the session, or the session would no longer lead to its
    // row.
    EXPECT_EQ(rows[0]->userId, c.finalUserId);
    EXPECT_EQ(rows[0]->code, "S2016001");
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, SignInChatStepTest,
    ::testing::Values(
        ChatCase{"Connected",
                 [](SchoolScript&, SchoolStudent&) {},
                 true,
                 "",
                 nullptr,
                 "rc20001",
                 "rong-token-20001",
                 ChatUserInfo{"rc20001", "王小明", kPortrait},
                 {}},
        // Any other error still signs in: the home screen comes, with the portrait just fetched
        // rather than the new row's empty one.
        ChatCase{"OtherConnectionError",
                 [](SchoolScript&, SchoolStudent& s) {
                     ChatClient::shared().scriptConnect(s.chatToken(), ChatConnectOutcome::error(30010));
                 },
                 true,
                 "",
                 nullptr,
                 "rc20001",
                 "rong-token-20001",
                 ChatUserInfo{"rc20001", "王小明", kPortrait},
                 {"resetRoot HomePageViewModel"}},
        ChatCase{"TokenRejected",
                 [](SchoolScript&, SchoolStudent& s) {
                     // This code counts as a rejected token and ends the run without a result,
                     // unlike 30010 above, which still signs in. The chat id and the token were
                     // stored before the client answered.
                     ChatClient::shared().scriptConnect(s.chatToken(), ChatConnectOutcome::error(31004));
                 },
                 false,
                 "Token不可用，请重新登录",
                 nullptr,
                 "rc20001",
                 "rong-token-20001",
                 std::nullopt,
                 {}},
        ChatCase{"TokenIncorrect",
                 [](SchoolScript&, SchoolStudent& s) {
                     ChatClient::shared().scriptConnect(s.chatToken(), ChatConnectOutcome::tokenIncorrect());
                 },
                 false,
                 "Token不可用，请重新登录",
                 "tokenIncorrect token不可用",
                 "rc20001",
                 "rong-token-20001",
                 std::nullopt,
                 {}},
        ChatCase{"NoTokenInTheReply",
                 [](SchoolScript& school, SchoolStudent& s) {
                     // Only the token is missing. The reply still names the user, so the session
                     // and the row move to "rc20001" although the connection cannot be made.
                     s.chat.set("token", nullptr);
                     school.chatTokenReply(1, "成功", s.chat);
                 },
                 false,
                 "Token不可用，请重新登录",
                 "tokenIncorrect token不可用",
                 "rc20001",
                 std::nullopt,
                 std::nullopt,
                 {}},
        ChatCase{"NoRealIdTakesTheReplysUserId",
                 [](SchoolScript& school, SchoolStudent& s) {
                     // The student was already enrolled with a chat id, so the changed one has to
                     // be enrolled again for the server to answer without it.
                     s.chat.set("realId", nullptr);
                     school.enrol(s);
                 },
                 true,
                 "",
                 nullptr,
                 "20001",
                 "rong-token-20001",
                 ChatUserInfo{"20001", "王小明", kPortrait},
                 {}},
        ChatCase{
            "TokenRefused",
            [](SchoolScript& school, SchoolStudent&) { school.chatTokenReply(0, "学员不存在", nullptr); },
            false,
            "网络连接失败",
            "调用IMServer接口失败：学员不存在",
            "20001",
            std::nullopt,
            std::nullopt,
            {}},
        ChatCase{
            "TokenServerUnreachable",
            [](SchoolScript& school, SchoolStudent&) { school.breakService(SchoolScript::chatTokenPath); },
            false,
            "网络连接失败",
            "调用IMServer接口请求失败",
            "20001",
            std::nullopt,
            std::nullopt,
            {}},
        ChatCase{"ReplyWithoutAnyUser",
                 [](SchoolScript& school, SchoolStudent&) {
                     // A token without a user is not usable: "rong-x" must not be stored, and the
                     // session stays on the account's id "20001".
                     school.chatTokenReply(1, "成功", Value::Dictionary{{"token", "rong-x"}});
                 },
                 false,
                 "网络连接失败",
                 nullptr,
                 "20001",
                 std::nullopt,
                 std::nullopt,
                 {}}),
    [](const ::testing::TestParamInfo<ChatCase>& info) { return std::string(info.param.name); });
