#include "AccountFixture.h"
#include "Platform/Http/HttpError.h"
#include "SignInSupport.h"
#include "View-Models/HomePage/HomePageViewModel.h"
#include "support/RecordingServices.h"

namespace {

// Runs the home screen's automatic sign-in once, until the command has stopped and what it
// handed to the main queue has run.
void runAutomaticSignIn(const std::shared_ptr<RecordingServices>& services) {
    auto home = create<HomePageViewModel>(services, Value("1"));
    ASSERT_TRUE(home->autoLoginCommand);
    bool started = false;
    bool running = false;
    ScopedDisposable state = home->autoLoginCommand->executing().subscribeNext([&](bool executing) {
        started = started || executing;
        running = executing;
    });
    home->autoLoginCommand->execute();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return started && !running; }, kRunTimeout));
    RunLoop::main().runOnce();
}

}  // namespace

class UnreadableReplyTest : public AccountFixture {
protected:
    SchoolStudent student = SchoolScript::signedInStudent();
};

// A reply that says nothing readable is no refusal: neither road may take the stored password for
// a wrong one. Only the account service's readable result code other than 1 refuses.
TEST_F(UnreadableReplyTest, OnlyAReadableRefusalCostsTheStoredPassword) {
    const std::string unreadable = HttpError::withCode(HttpErrorCode::CannotDecodeReply).description;
    struct Case {
        const char* name;
        const char* path;
        const char* operation;
        const char* body;
        LoginKind kind;
        std::string text;
    } cases[] = {
        {"account: empty body", SchoolScript::accountPath, "CheckLoginV3App", "", LoginKind::Failed,
         "网络请求失败"},
        {"account: null", SchoolScript::accountPath, "CheckLoginV3App", "null", LoginKind::Failed,
         "网络请求失败"},
        {"account: array", SchoolScript::accountPath, "CheckLoginV3App", R"([{"Status":0,"Message":"否"}])",
         LoginKind::Failed, "网络请求失败"},
        {"account: Status null", SchoolScript::accountPath, "CheckLoginV3App",
         R"({"Status":null,"Message":"用户名或密码错误"})", LoginKind::Failed, "网络请求失败"},
        {"account: Status array", SchoolScript::accountPath, "CheckLoginV3App",
         R"({"Status":[0],"Message":"用户名或密码错误"})", LoginKind::Failed, "网络请求失败"},
        {"account: no Status", SchoolScript::accountPath, "CheckLoginV3App",
         R"({"Message":"用户名或密码错误"})", LoginKind::Failed, "网络请求失败"},
        {"account: Status not a number", SchoolScript::accountPath, "CheckLoginV3App",
         R"({"Status":"no","Message":"用户名或密码错误"})", LoginKind::Failed, "网络请求失败"},
        {"account: refusal", SchoolScript::accountPath, "CheckLoginV3App",
         R"({"Status":0,"Message":"用户名或密码错误"})", LoginKind::Refused, "用户名或密码错误"},
        {"account: refusal as decimal text", SchoolScript::accountPath, "CheckLoginV3App",
         R"({"Status":"2","Message":"账号已停用"})", LoginKind::Refused, "账号已停用"},
        {"course: empty body", SchoolScript::userPath, "GetUserTypeByUserId", "", LoginKind::Failed,
         unreadable},
        {"course: State null", SchoolScript::userPath, "GetUserTypeByUserId",
         R"({"State":null,"Error":"用户不存在"})", LoginKind::Failed, unreadable},
        {"course: State array", SchoolScript::userPath, "GetUserTypeByUserId", R"({"State":[1],"Data":null})",
         LoginKind::Failed, unreadable},
        // Only the account service judges the credentials; the course service's no is no refusal.
        {"course: no", SchoolScript::userPath, "GetUserTypeByUserId", R"({"State":0,"Error":"用户不存在"})",
         LoginKind::Failed, "用户不存在"},
        {"course: busy", SchoolScript::userPath, "GetUserTypeByUserId", R"({"State":0,"Error":"系统繁忙"})",
         LoginKind::Failed, "系统繁忙"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The device of a student who signed in before.
        SessionKeychain::setRawLogin(student.loginName);
        EXPECT_TRUE(SessionKeychain::setPassword(student.password));
        EXPECT_TRUE(SessionKeychain::setAccessToken("at-20001-secret"));
        SessionKeychain::setUserId(student.userId());
        SessionSnapshot stored = SessionSnapshot::now();
        school.enrol(student);
        server.reply(c.path, c.operation, ScriptedReply::raw(200, "text/html; charset=utf-8", c.body));

        // The sign-in road reports the answer for what it is and stores nothing.
        auto signInServices = std::make_shared<RecordingServices>();
        auto login = create<LoginViewModel>(signInServices);
        SignInWatch watch(*login, student.loginName, student.password);
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return watch.completed(); }, kRunTimeout));
        EXPECT_EQ(watch.record().results, (std::vector<LoginResult>{{c.kind, c.text}}));
        EXPECT_EQ(SessionSnapshot::now(), stored);

        // The automatic road gives the password up only for a refusal.
        auto homeServices = std::make_shared<RecordingServices>();
        runAutomaticSignIn(homeServices);
        if (c.kind == LoginKind::Refused) {
            EXPECT_EQ(SessionKeychain::password(), std::nullopt);
            EXPECT_EQ(homeServices->labels(), std::vector<std::string>{"resetRoot LoginViewModel"});
        } else {
            EXPECT_EQ(SessionSnapshot::now(), stored);
            EXPECT_TRUE(homeServices->labels().empty());
        }
    }
}
