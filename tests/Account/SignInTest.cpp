/*
 * Runs whole sign-ins against the scripted school server and checks what they leave behind: the
 * session in the user defaults and the keychain, the account row, the chat client, the requests
 * and the navigation. Some tests go through the login command as the form does; others use
 * signIn(), which subscribes directly and waits until the run has completed and the session has
 * its final user id. Further tests cover the form's validation, repeated sign-ins of one account
 * and the encoding of the chat id.
 */
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "AccountFixture.h"
#include "Platform/Chat/ChatClient.h"
#include "Platform/Security/Keychain.h"
#include "SignInSupport.h"
#include "support/DeviceSettings.h"
#include "support/RecordingServices.h"

namespace {

// Reads the file byte for byte. A file that cannot be opened gives an empty text.
std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// "<path> <operation>" of each request the school's services received, in order.
std::vector<std::string> requestLabels(const FakeSchoolServer& server) {
    std::vector<std::string> labels;
    for (const auto& request : server.requests()) {
        // A GET is labelled by its path alone, as in "/API_User/avatar"; a request with an
        // operation becomes "/User GetUserTypeByUserId".
        std::string operation = request.method == "GET" ? "" : request.operation();
        labels.push_back(operation.empty() ? request.path : request.path + " " + operation);
    }
    return labels;
}

// Returns the first match or null. The pointer leads into the caller's vector, so callers keep
// that vector in a variable and do not pass a temporary.
const RecordedRequest* findRequest(const std::vector<RecordedRequest>& requests, const std::string& path) {
    for (const auto& request : requests) {
        if (request.path == path) return &request;
    }
    return nullptr;
}

}  // namespace

class SignInTest : public AccountFixture {
protected:
    void SetUp() override {
        AccountFixture::SetUp();
        services = std::make_shared<RecordingServices>();
        login = create<LoginViewModel>(services);
    }

    bool hasLogLine(const std::string& text) {
        for (const auto& line : logLines()) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    // Runs one sign-in and the main loop until it has ended and what it started side by side
    // (the chat id's save) has settled on `finalUserId`.
    const SignInWatch& signIn(const std::string& loginName, const std::string& password,
                              const std::string& finalUserId) {
        // The watch is kept until the fixture goes. As the vector holds pointers, the returned
        // reference stays valid when a later sign-in makes it grow.
        watches_.push_back(std::make_unique<SignInWatch>(*login, loginName, password));
        const SignInWatch& watch = *watches_.back();
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
        // returns void. After a timeout the caller goes on with what the watch has recorded so
        // far.
        EXPECT_TRUE(RunLoop::main().runUntil(
            [&] { return watch.completed() && SessionKeychain::userId() == finalUserId; }, kRunTimeout));
        return watch;
    }

    // Deletes the rows in the store itself, where the sign-in's background saves look.
    void deleteAccountRows() {
        bool saved = false;
        CoreDataStack::saveWithBlock([](Context& context) { AccountRecord::truncateAll(context); },
                                     [&](bool success, const std::string&) { saved = success; });
        // The save finishes on the main loop. A failure here ends only this helper, and the
        // calling test goes on.
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return saved; }, kRunTimeout));
    }

    // Fixes time zone and locale for each test, so that results do not depend on the machine that
    // runs them.
    ScopedDeviceSettings shanghai{"Asia/Shanghai", "zh_CN"};
    SchoolStudent student = SchoolScript::signedInStudent();
    std::shared_ptr<RecordingServices> services;
    std::shared_ptr<LoginViewModel> login;

private:
    // The last member, so the subscriptions are destroyed before the view model and the services
    // they were made with.
    std::vector<std::unique_ptr<SignInWatch>> watches_;
};

// The full path of one sign-in, started by the command as the button does, and then each place it
// must have reached.
TEST_F(SignInTest, ASuccessfulSignInStoresTheSessionAndTheRowConnectsAndOpensTheHomeScreen) {
    school.enrol(student);
    // Both fields are filled before the command is executed, as it is enabled only for a valid
    // form.
    login->username.set(student.loginName);
    login->password.set(student.password);

    login->loginCommand->execute();
    std::string refusal;
    // The first run is still going, so this second one must be turned down at once: the refusal is
    // read before the main loop turns.
    login->loginCommand->execute().subscribe({.error = [&](const Error& error) { refusal = error.message; }});
    EXPECT_EQ(refusal, Command::notEnabledError().message) << "one run at a time";
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !services->requests.empty(); }, kRunTimeout));
    // What the home screen stores goes under the session's id, so it names the row by then.
    EXPECT_EQ(SessionKeychain::userId(), student.chatId());
    // The student sync is the last request in the list checked below. Waiting for its log line
    // lets the requests and the log fill up before they are compared.
    ASSERT_TRUE(
        RunLoop::main().runUntil([&] { return hasLogLine("doSyncStudents result : "); }, kRunTimeout));

    EXPECT_EQ(services->labels(), std::vector<std::string>{"resetRoot HomePageViewModel"});
    EXPECT_EQ(shownMessage(), "");

    // The session: names in the user defaults, the secrets in the keychain file only.
    EXPECT_EQ(UserDefaults::standard().stringForKey("RawLogin"), student.loginName);
    EXPECT_EQ(UserDefaults::standard().stringForKey("UserId"), "rc20001");
    EXPECT_EQ(UserDefaults::standard().stringForKey("RongToken"), "rong-token-20001");
    EXPECT_EQ(SessionKeychain::accessToken(), "at-20001-secret");
    EXPECT_EQ(Sign::AES256Decrypt(SessionKeychain::password().value_or("")), student.password);
    std::string keychain = fileText(Keychain::keychainFile());
    // The file must hold the password's encrypted container. The next check makes sure that the
    // typed text is not in it.
    EXPECT_NE(keychain.find(*SessionKeychain::password()), std::string::npos);
    EXPECT_EQ(keychain.find("Pa55"), std::string::npos);
    // The access token belongs to the keychain and must not turn up in the user defaults file as
    // well.
    EXPECT_EQ(fileText(UserDefaults::storagePath()).find("at-20001-secret"), std::string::npos);
    struct stat status {};
    ASSERT_EQ(stat(Keychain::keychainFile().c_str(), &status), 0);
    // Readable and writable by the owner only. The mask drops the file type bits that stat puts in
    // the same field.
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    // The row: the login reply completed by the user type, renamed to the chat id.
    auto rows = AccountRecord::findAll();
    ASSERT_EQ(rows.size(), 1u);
    const AccountRecord& row = *rows[0];
    EXPECT_EQ(row.userId, "rc20001");
    EXPECT_EQ(row.realId, "rc20001");
    EXPECT_EQ(row.portraitUrl, student.portraitUrl);
    EXPECT_EQ(row.accessToken, "at-20001-secret");
    EXPECT_EQ(row.loginToken, "lt-first");
    EXPECT_EQ(row.sign, "sg-20001");
    EXPECT_EQ(row.mobile, "13812345678");
    EXPECT_EQ(row.hideMobile, "138****5678");
    EXPECT_EQ(row.email, "xiaoming@example.com");
    EXPECT_EQ(row.hideEmail, "xia****@example.com");
    EXPECT_EQ(row.nickName, "小明");
    EXPECT_EQ(row.code, "S2016001");
    EXPECT_EQ(row.type, 1);
    EXPECT_EQ(row.schoolId, 12);
    EXPECT_EQ(row.studentName, "王小明");
    ASSERT_TRUE(row.bindDate);
    // 1456795800 is 2016-03-01 01:30 UTC, which is 09:30 in the Shanghai zone set by the fixture.
    EXPECT_EQ(std::chrono::system_clock::to_time_t(*row.bindDate), 1456795800);
    EXPECT_TRUE(row.lastLoginTime);

    // The chat client, connected as the student.
    ChatClient& chat = ChatClient::shared();
    EXPECT_EQ(chat.connectionStatus(), ChatConnectionStatus::Connected);
    EXPECT_EQ(chat.connectedUserId(), "rc20001");
    EXPECT_EQ(chat.currentUserInfo(), (ChatUserInfo{"rc20001", "王小明", student.portraitUrl}));

    // The services in their order, each asked about the right user. The home screen's schedule
    // tab asks for its lessons on its own, whenever its reply comes, and so does the new
    // session's chat data source for this student's classmates, once the row is saved.
    auto labels = requestLabels(server);
    // The lesson requests may come at any point and in any number, so they are dropped before the
    // order is compared. The classmates' request may also come at any point, but exactly once:
    // std::erase returns how many labels it removed.
    std::erase(labels, "/Calendar GetStudentLessonEntityList");
    EXPECT_EQ(std::erase(labels, "/imserver/student/getmyclassmate.do"), 1u);
    EXPECT_EQ(labels, (std::vector<std::string>{"/apis/usersv2.ashx CheckLoginV3App",
                                                "/User GetUserTypeByUserId", "/imserver/student/gettoken.do",
                                                "/API_User/avatar", "/imserver/student/sync.do"}));
    auto requests = server.requests();
    EXPECT_EQ(findRequest(requests, "/imserver/student/getmyclassmate.do")->field("studentCode"), "S2016001");
    // The token is asked for with the account service's id, 20001. The portrait and the sync come
    // after the reply and use the chat id from it, rc20001.
    EXPECT_EQ(findRequest(requests, "/imserver/student/gettoken.do")->field("userId"), "20001");
    EXPECT_EQ(findRequest(requests, "/API_User/avatar")->queryValue("userId"), "rc20001");
    EXPECT_EQ(findRequest(requests, "/imserver/student/sync.do")->field("userId"), "rc20001");

    // No log line may contain a secret, and that includes the encrypted form of the password.
    for (const std::string& line : logLines()) {
        for (const std::string& secret : {student.password, std::string("at-20001-secret"),
                                          std::string("rong-token-20001"), *SessionKeychain::password()})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
}

TEST_F(SignInTest, AnAccountWithoutAStudentCodeSignsInAsAGuest) {
    // Replaces the fixture's student before enrolling, so the server and the expectations below
    // speak of the same account.
    student = SchoolScript::unboundStudent();
    school.enrol(student);

    const SignInWatch& watch = signIn(student.loginName, student.password, student.chatId());
    ASSERT_EQ(watch.record().results, (std::vector<LoginResult>{{LoginResult::Kind::SignedIn, "success"}}));

    auto row = AccountRecord::findFirstByAttribute("userId", student.chatId());
    ASSERT_TRUE(row);
    EXPECT_EQ(row->type, 5);
    // An account without a student still gets a full row: code "GUEST", school 0 and no bind date.
    // The masked mobile number serves as the name, in the row and for the chat client.
    EXPECT_EQ(row->code, "GUEST");
    EXPECT_EQ(row->schoolId, 0);
    EXPECT_EQ(row->studentName, "138****5678");
    EXPECT_FALSE(row->bindDate);
    EXPECT_EQ(ChatClient::shared().currentUserInfo()->name, "138****5678");
}

TEST_F(SignInTest, TheLoginCommandShowsTheServicesMessageAndStoresNothing) {
    school.enrol(student);
    login->username.set(student.loginName);
    login->password.set("wrong password");
    bool executing = true;
    // Subscribed before the command runs, so that its change to executing and back is seen.
    ScopedDisposable state = login->loginCommand->executing().subscribeNext([&](bool e) { executing = e; });

    login->loginCommand->execute();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !executing; }, kRunTimeout));
    // One more turn of the loop, so that work already queued when the command ended can run before
    // the checks.
    RunLoop::main().runOnce();

    EXPECT_EQ(shownMessage(), SchoolScript::wrongPasswordMessage);
    EXPECT_TRUE(services->requests.empty());
    // A default snapshot has no values and no rows, so equality means that nothing was stored.
    EXPECT_EQ(SessionSnapshot::now(), SessionSnapshot{});
    // Stronger than finding no items: the refused sign-in must not even have created the file.
    EXPECT_FALSE(std::filesystem::exists(Keychain::keychainFile()));
}

TEST_F(SignInTest, TheFormIsValidForAMobileNumberOrAnEMailAddressAndAPassword) {
    // The rejected names each break one rule: a prefix that is not accepted (128, 147), ten or
    // twelve digits instead of eleven, a country code or a leading space, a mail domain without a
    // dot, and an ending as long as "abcde". The empty password shows that a good name alone is
    // not enough.
    struct Case {
        const char* username;
        const char* password;
        bool valid;
    } cases[] = {
        {"13812345678", "p", true},   {"15912345678", "p", true},          {"17012345678", "p", true},
        {"18012345678", "p", true},   {"xm.li+k@mail.kavo.cn", "p", true}, {"13812345678", "", false},
        {"12812345678", "p", false},  {"14712345678", "p", false},         {"1381234567", "p", false},
        {"138123456789", "p", false}, {"+8613812345678", "p", false},      {" 13812345678", "p", false},
        {"xm@kavo", "p", false},      {"xm@kavo.abcde", "p", false},       {"", "p", false},
    };
    bool enabled = false;
    // One subscription serves all the cases. The value is read right after the two fields are set,
    // without turning the loop, so the command must update it at once.
    ScopedDisposable state = login->loginCommand->enabled().subscribeNext([&](bool e) { enabled = e; });
    for (const Case& c : cases) {
        login->username.set(c.username);
        login->password.set(c.password);
        EXPECT_EQ(enabled, c.valid) << "\"" << c.username << "\" / \"" << c.password << "\"";
    }
}

TEST_F(SignInTest, RegistrationAndPasswordResetArePushed) {
    // Neither command needs the main loop: the labels are expected right after the calls, in the
    // order of the calls.
    login->registCommand->execute();
    login->resetPwdCommand->execute();
    EXPECT_EQ(services->labels(),
              (std::vector<std::string>{"push RegistViewModel", "push ResetPwdViewModel"}));
}

// A repeat sign-in keeps the account on one row, and the session on it, even when its chat step
// fails after the row was renamed to the chat id by an earlier one.
TEST_F(SignInTest, TheSameAccountSigningInAgainKeepsOneRow) {
    using BreakChatStep = std::function<void(SchoolScript&)>;
    struct Case {
        const char* name;
        // Null: the chat reply brings no id of its own, so the account's id stays in use and no
        // rename is needed.
        Value realId;
        BreakChatStep breakChatStep;  // null: the chat step succeeds
    } cases[] = {
        {"a chat id of its own", "rc20001", nullptr},
        {"the account's own id", nullptr, nullptr},
        {"chat token refused", "rc20001",
         [](SchoolScript& s) { s.chatTokenReply(0, "学员不存在", nullptr); }},
        {"chat token service unreachable", "rc20001",
         [](SchoolScript& s) { s.breakService(SchoolScript::chatTokenPath); }},
        {"no chat id in the reply", "rc20001",
         [](SchoolScript& s) {
             s.chatTokenReply(1, "成功", Value::Dictionary{{"token", "rong-x"}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows of the case before would let the first sign-in find an old one. The session in
        // the keychain and the defaults is left as it is.
        deleteAccountRows();
        // Limits the check of the chat token requests below to those of this case.
        server.clearRequests();
        student.chat.set("realId", c.realId);
        school.enrol(student);
        signIn(student.loginName, student.password, student.chatId());
        auto first = AccountRecord::findAll();
        ASSERT_EQ(first.size(), 1u);

        // A changed copy, so that the next case starts from the original student. The three new
        // values show which fields a repeated sign-in takes over.
        SchoolStudent again = student;
        again.account.set("LoginToken", "lt-second");
        again.account.set("NickName", "明明");
        again.userType.set("StudentName", "王明");
        school.enrol(again);
        // After enrol, which would otherwise restore the working chat reply.
        if (c.breakChatStep) c.breakChatStep(school);
        const SignInWatch& watch = signIn(again.loginName, again.password, again.chatId());
        // A broken chat step completes the run without a result, a working one sends exactly one.
        EXPECT_EQ(watch.record().results.size(), c.breakChatStep ? 0u : 1u);

        auto rows = AccountRecord::findAll();
        ASSERT_EQ(rows.size(), 1u);
        // The same row id shows that the row was updated and not deleted and made again.
        EXPECT_EQ(rows[0]->rowId(), first[0]->rowId());
        EXPECT_EQ(rows[0]->userId, student.chatId());
        // Also holds when the chat step fails: the account service only knows its own id, yet the
        // session must end on the chat id the row already has, or it would point to no row.
        EXPECT_EQ(SessionKeychain::userId(), student.chatId());
        // The login token stays as the first sign-in stored it, while the two names below follow
        // the new reply.
        EXPECT_EQ(rows[0]->loginToken, "lt-first");
        EXPECT_EQ(rows[0]->nickName, "明明");
        EXPECT_EQ(rows[0]->studentName, "王明");
        // Not strictly later, since both sign-ins may fall on the same clock reading.
        EXPECT_GE(rows[0]->lastLoginTime, first[0]->lastLoginTime);
        // The chat server is always asked about the account service's user id.
        for (const auto& request : server.requests()) {
            if (request.path == SchoolScript::chatTokenPath) {
                // The session may already hold the chat id from the first sign-in. Sending that
                // would ask the token service about an id of the wrong kind.
                EXPECT_EQ(request.field("userId"), student.userId());
            }
        }

        // Once the chat step works again, the next sign-in still finds the row.
        school.enrol(again);
        // A wrong id left behind by a failed chat step would show here as a second row.
        signIn(again.loginName, again.password, again.chatId());
        EXPECT_EQ(AccountRecord::countOfEntities(), 1u);
    }
}

TEST_F(SignInTest, AChatIdIsOneValueInThePortraitQuery) {
    // Put into the query unencoded, this id would split into userId "rc" and a separate parameter
    // x with the value "1".
    student.chat.set("realId", "rc&x=1");
    school.enrol(student);

    const SignInWatch& watch = signIn(student.loginName, student.password, "rc&x=1");
    ASSERT_EQ(watch.record().results, (std::vector<LoginResult>{{LoginResult::Kind::SignedIn, "success"}}));

    auto requests = server.requests();
    const RecordedRequest* portrait = findRequest(requests, SchoolScript::portraitPath);
    // The pointer is null when no such request was sent, so the test stops here before reading the
    // query.
    ASSERT_TRUE(portrait);
    // Exactly two pairs in this order, with the id decoded back to one value.
    EXPECT_EQ(portrait->query, (RecordedRequest::Pairs{{"userId", "rc&x=1"}, {"size", "middle"}}));
    auto row = AccountRecord::findFirstByAttribute("userId", "rc&x=1");
    ASSERT_TRUE(row);
    // The portrait is stored in the row found by the same unusual id, so the id must reach both
    // the query and the store unchanged.
    EXPECT_EQ(row->portraitUrl, student.portraitUrl);
    EXPECT_EQ(ChatClient::shared().currentUserInfo()->portraitUri, student.portraitUrl);
}
