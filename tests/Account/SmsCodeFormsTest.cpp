/*
 * Drives the registration and password-reset screens as a user would, by typing and tapping, and
 * checks which buttons they enable, what reaches the scripted account service and where they
 * navigate. The fixture enrols one student and scripts an accepted SMS-code request; a test then
 * replaces or adds replies, puts a form in the window with show, and types with fill, which finds
 * the form through the window. Outcomes are read back from the server's recorded requests, the
 * message on screen, the keychain and the labels the services object recorded. Replies have to be
 * scripted before the tap that sends the request.
 */
#include <chrono>
#include <functional>
#include <tuple>

#include "AccountFixture.h"
#include "Controllers/BaseClass/KAVONavigationController.h"
#include "Controllers/Login/LoginViewController.h"
#include "Controllers/Regist/RegistViewController.h"
#include "Controllers/ResetPwd/ResetPwdViewController.h"
#include "Models/SessionKeychain.h"
#include "Platform/Chat/ChatClient.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/UIKit/ScreenInspector.h"
#include "support/RecordingServices.h"

using namespace std::chrono_literals;

namespace {

// What the form allows: the code button and the action button.
using Buttons = std::tuple<bool, bool>;

// One row of the rule table: the three texts to type and the single pair of button states that
// both forms must reach with them. The pair holds the code button first and the action button
// second.
struct FormCase {
    // Becomes the suffix of the generated test's name, so it must be unique in the table and hold
    // only letters and digits.
    const char* name;
    const char* username;
    const char* code;
    const char* password;
    Buttons expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// FormCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const FormCase& c, std::ostream* os) {
    *os << c.name;
}

}  // namespace

// Both SMS-code forms on screen in a window, navigating through a recording services object,
// on a manual clock so the count-down and messages move only when the test says.
class SmsCodeFormsTest : public AccountFixture {
protected:
    void SetUp() override {
        AccountFixture::SetUp();
        // The argument is read before the switch, so manual time starts at the current time and
        // does not jump.
        Clock::useManual(Clock::now());
        services = std::make_shared<RecordingServices>();
        school.enrol(student);
        // The default answer is an accepted send. A test that wants a refusal calls reply again
        // for the same operation, which replaces this one.
        server.reply(SchoolScript::accountPath, "SmsLoginSendSmsCodeV5", accountReply(1, "验证码已发送"));
    }

    // Undoes SetUp in reverse: the form leaves the window while the base fixture still stands, and
    // the system clock returns last, so the base teardown still runs on manual time.
    void TearDown() override {
        window->setRootViewController(nullptr);
        AccountFixture::TearDown();
        Clock::useSystem();
    }

    // Builds the account service's envelope with a null Data. In these tests status 1 means
    // accepted and 0 means refused, with the message being what the user gets to see.
    static ScriptedReply accountReply(int status, const std::string& message) {
        return ScriptedReply::json(
            Value::Dictionary{{"Status", status}, {"Message", message}, {"Data", Value()}});
    }

    // Needs a form already on screen. An empty argument leaves that field blank, so a test can
    // pass only the name when nothing else matters.
    void fill(const std::string& username, const std::string& code, const std::string& password) {
        typeInto("输入手机号", username);
        typeInto("输入验证码", code);
        typeInto("输入密码", password);
    }

    // Empties the field and types into it, as a person would.
    void typeInto(const std::string& placeholder, const std::string& text) {
        // The cast goes to the base class that owns the three text fields, which is why one helper
        // serves both forms. It takes whatever is on top of the window's navigation controller, so
        // show must have run first.
        auto form = std::dynamic_pointer_cast<SmsCodeFormViewController>(
            std::dynamic_pointer_cast<UINavigationController>(window->rootViewController())
                ->topViewController());
        // Any placeholder other than the first two selects the password field.
        UITextFieldPtr field = placeholder == "输入手机号"   ? form->usernameText
                               : placeholder == "输入验证码" ? form->verifyNoText
                                                             : form->passwordText;
        field->setText("");
        // An empty text stops here, because the field has just been cleared and there is nothing
        // to type.
        ASSERT_TRUE(text.empty() || ScreenInspector::typeText(field, text));
        field->resignFirstResponder();
    }

    // Returns copies in the order the server recorded them, so index 0 is the earliest request and
    // the result does not change when later ones arrive.
    std::vector<RecordedRequest> requestsFor(const std::string& operation) const {
        std::vector<RecordedRequest> found;
        for (const auto& request : server.requests()) {
            if (request.operation() == operation) found.push_back(request);
        }
        return found;
    }

    // Looks for the loading overlay by its tag inside this screen's own view, so an overlay
    // elsewhere does not count.
    bool covered(const std::shared_ptr<UIViewController>& screen) const {
        return screen->view()->viewWithTag(KAVOHudUtils::kLoadingTag) != nullptr;
    }

    // Made anew in SetUp, so each test starts with no navigation labels. Screens shown in the same
    // test share it.
    std::shared_ptr<RecordingServices> services;
    SchoolStudent student = SchoolScript::signedInStudent();
};

class SmsCodeFormRulesTest : public SmsCodeFormsTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(SmsCodeFormRulesTest, BothFormsEnableTheirButtonsByTheSameRules) {
    const FormCase& c = GetParam();
    auto regist = show<RegistViewController, RegistViewModel>(services);
    fill(c.username, c.code, c.password);
    EXPECT_EQ(Buttons(regist->verifyNoButton->isEnabled(), regist->registButton->isEnabled()), c.expected);

    // From here on fill reaches the reset form, as typeInto takes the form now on top of the
    // window.
    auto reset = show<ResetPwdViewController, ResetPwdViewModel>(services);
    fill(c.username, c.code, c.password);
    EXPECT_EQ(Buttons(reset->verifyNoButton->isEnabled(), reset->confirmButton->isEnabled()), c.expected);
}

// The rows after AllValid change one field at a time. The code button follows the name alone: a
// bad password or code leaves it on, a bad name turns both off. The code must have five
// characters, since four and six both fail. The password needs at least six, counted as
// characters: the wide one is six characters but eighteen bytes in UTF-8, and passes.
INSTANTIATE_TEST_SUITE_P(
    Rules, SmsCodeFormRulesTest,
    ::testing::Values(FormCase{"Empty", "", "", "", {false, false}},
                      FormCase{"AllValid", "13812345678", "12345", "123456", {true, true}},
                      FormCase{"TrimmedName", " \t13812345678 ", "12345", "123456", {true, true}},
                      FormCase{"EmailName", "xiao.ming@example.com", "12345", "123456", {true, true}},
                      FormCase{"WrongMobile", "12812345678", "12345", "123456", {false, false}},
                      FormCase{"FivePassword", "13812345678", "12345", "12345", {true, false}},
                      FormCase{"SixWidePassword", "13812345678", "12345", "密码密码密码", {true, true}},
                      FormCase{"FourCode", "13812345678", "1234", "123456", {true, false}},
                      FormCase{"SixCode", "13812345678", "123456", "123456", {true, false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SmsCodeFormsTest, TheCodeButtonCountsDownASecondAtATimeAndAsksForTheTrimmedName) {
    auto regist = show<RegistViewController, RegistViewModel>(services);
    fill("  xiao.ming@example.com\t", "", "");
    ASSERT_TRUE(ScreenInspector::tap(regist->verifyNoButton));
    ASSERT_TRUE(
        RunLoop::main().runUntil([&] { return !requestsFor("SmsLoginSendSmsCodeV5").empty(); }, kRunTimeout));
    EXPECT_EQ(requestsFor("SmsLoginSendSmsCodeV5")[0].field("mobile"), "xiao.ming@example.com");

    // The first second shows 59 and the sixtieth shows 0, with the button still disabled at 0.
    // Time moves one second at a time because each title is checked.
    for (int left = 59; left >= 0; --left) {
        RunLoop::main().advance(1s);
        ASSERT_EQ(regist->verifyNoButton->titleForState(UIControlStateDisabled),
                  "重新获取[" + std::to_string(left) + "]");
        ASSERT_FALSE(regist->verifyNoButton->isEnabled()) << left;
    }
    // The name is changed to an invalid one while the count-down runs.
    typeInto("输入手机号", "xiao");
    // This sixty-first second ends the count-down. The normal title returns, but the name rule
    // still holds the button disabled until a valid name is typed.
    RunLoop::main().advance(1s);
    EXPECT_EQ(regist->verifyNoButton->titleForState(UIControlStateNormal), "获取验证码");
    EXPECT_FALSE(regist->verifyNoButton->isEnabled());
    typeInto("输入手机号", "13812345678");
    EXPECT_TRUE(regist->verifyNoButton->isEnabled());
    // Neither the count-down's end nor the retyped name sends anything; the only request is the
    // one from the tap.
    EXPECT_EQ(requestsFor("SmsLoginSendSmsCodeV5").size(), 1u);
}

TEST_F(SmsCodeFormsTest, ARefusedCodeIsShownAndTheCountDownRunsOn) {
    server.reply(SchoolScript::accountPath, "SmsLoginSendSmsCodeV5", accountReply(0, "发送过于频繁"));
    auto reset = show<ResetPwdViewController, ResetPwdViewModel>(services);
    fill("13812345678", "", "");
    ASSERT_TRUE(ScreenInspector::tap(reset->verifyNoButton));
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return shownMessage() == "发送过于频繁"; }, kRunTimeout));
    // The refusal does not reset or stop the count-down: one second later it shows 59, just as
    // after an accepted send.
    RunLoop::main().advance(1s);
    EXPECT_EQ(reset->verifyNoButton->titleForState(UIControlStateDisabled), "重新获取[59]");
}

TEST_F(SmsCodeFormsTest, ARegistrationSignsTheNewUserInAndOffersTheBinding) {
    server.reply(SchoolScript::accountPath, "RegisterV2", accountReply(1, "注册成功"));
    auto regist = show<RegistViewController, RegistViewModel>(services);
    fill(" " + student.loginName + " ", "12345", student.password);
    ASSERT_TRUE(ScreenInspector::tap(regist->registButton));
    // Checked before the run loop turns, so the overlay and the disabled button must come from the
    // tap itself; they block a second submission while the request is out.
    EXPECT_TRUE(covered(regist));
    EXPECT_FALSE(regist->registButton->isEnabled());

    // Waits for the navigation rather than for the registration request, so that the sign-in
    // behind it has finished before the keychain and the overlay are checked.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !services->labels().empty(); }, kRunTimeout));
    EXPECT_EQ(services->labels(), std::vector<std::string>{"present LeadBindViewModel"});
    auto registration = requestsFor("RegisterV2");
    ASSERT_EQ(registration.size(), 1u);
    EXPECT_EQ(registration[0].field("user"), student.loginName);
    EXPECT_EQ(registration[0].field("pwd"), student.password);
    EXPECT_EQ(registration[0].field("smsCode"), "12345");
    EXPECT_EQ(SessionKeychain::userId(), student.chatId());
    EXPECT_FALSE(covered(regist));
}

// The sign-in that follows a registration may end without any text (its chat step shows its own
// message, as when the chat refuses the token); the registration ends with it all the same, so
// the screen is usable again.
TEST_F(SmsCodeFormsTest, ARegistrationEndsWhenTheSignInEndsWithoutAText) {
    server.reply(SchoolScript::accountPath, "RegisterV2", accountReply(1, "注册成功"));
    // The account service still accepts the student, so the sign-in gets as far as the chat
    // connection and fails there.
    ChatClient::shared().scriptConnect(student.chatToken(),
                                       ChatConnectOutcome::error(kChatConnectErrorTokenRejected));
    auto regist = show<RegistViewController, RegistViewModel>(services);
    fill(student.loginName, "12345", student.password);
    ASSERT_TRUE(ScreenInspector::tap(regist->registButton));

    // The tap covers the screen at once, so this wait cannot be met before the registration has
    // ended.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !covered(regist); }, kRunTimeout));
    // A page the ending asked for on the main queue has been shown once a later task has run.
    bool drained = false;
    dispatchMain([&drained] { drained = true; });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return drained; }, kRunTimeout));
    EXPECT_EQ(shownMessage(), "Token不可用，请重新登录");
    EXPECT_TRUE(regist->registButton->isEnabled());
    EXPECT_TRUE(services->labels().empty()) << "no binding page without a sign-in";
}

TEST_F(SmsCodeFormsTest, ARefusedRegistrationShowsTheMessageAndKeepsTheFields) {
    server.reply(SchoolScript::accountPath, "RegisterV2", accountReply(0, "验证码错误"));
    auto regist = show<RegistViewController, RegistViewModel>(services);
    fill(student.loginName, "12345", student.password);
    ASSERT_TRUE(ScreenInspector::tap(regist->registButton));
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return shownMessage() == "验证码错误"; }, kRunTimeout));
    // The message can appear before the overlay goes, so the overlay gets its own wait before the
    // fields are read.
    RunLoop::main().runUntil([&] { return !covered(regist); }, kRunTimeout);
    EXPECT_EQ(regist->usernameText->text(), student.loginName);
    // The sign-in follows only an accepted registration, so no credentials check may have been
    // sent.
    EXPECT_TRUE(requestsFor("CheckLoginV3App").empty());
    EXPECT_TRUE(services->labels().empty());
}

TEST_F(SmsCodeFormsTest, AResetSendsNameCodeAndPasswordInThatOrderThenSignsInAndGoesHome) {
    const std::string newPassword = "N3w pass";
    server.reply(SchoolScript::accountPath, "ResetPwdStep3SetNewPwd", accountReply(1, "密码已重置"));
    // The school must know the new password before the tap, because the form signs in with it
    // right after the reset.
    SchoolStudent changed = student;
    changed.password = newPassword;
    school.enrol(changed);
    auto reset = show<ResetPwdViewController, ResetPwdViewModel>(services);
    fill("\t" + student.loginName, "24680", newPassword);
    ASSERT_TRUE(ScreenInspector::tap(reset->confirmButton));
    // Unlike the registration, the reset leaves its screen uncovered after the tap.
    EXPECT_FALSE(covered(reset));

    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !services->labels().empty(); }, kRunTimeout));
    EXPECT_EQ(services->labels(), std::vector<std::string>{"resetRoot HomePageViewModel"});
    auto resets = requestsFor("ResetPwdStep3SetNewPwd");
    ASSERT_EQ(resets.size(), 1u);
    EXPECT_EQ(resets[0].field("user"), student.loginName);
    EXPECT_EQ(resets[0].field("code"), "24680");
    EXPECT_EQ(resets[0].field("newPwd"), newPassword);
    auto signIn = requestsFor("CheckLoginV3App");
    ASSERT_EQ(signIn.size(), 1u);
}

TEST_F(SmsCodeFormsTest, AFailedResetShowsWhyAndSignsNobodyIn) {
    school.breakService(SchoolScript::accountPath, "ResetPwdStep3SetNewPwd");
    auto reset = show<ResetPwdViewController, ResetPwdViewModel>(services);
    fill(student.loginName, "24680", "N3w pass");
    ASSERT_TRUE(ScreenInspector::tap(reset->confirmButton));
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return shownMessage() == "网络连接失败"; }, kRunTimeout));
    EXPECT_TRUE(requestsFor("CheckLoginV3App").empty());
    EXPECT_TRUE(services->labels().empty());
}

// Runs four operations with two message shapes each, eight refusals in all, and expects the same
// fallback text from every one.
TEST_F(SmsCodeFormsTest, ARefusalWithoutAMessageSaysTheServerFailed) {
    struct Case {
        const char* name;
        const char* operation;
        // Shows the screen and submits it. It returns void because ASSERT_TRUE leaves its function
        // without a value; a failure in it ends only this step, not the loop.
        std::function<void()> act;
    };
    const Case cases[] = {
        {"sign-in", "CheckLoginV3App",
         [&] {
             auto login = show<LoginViewController, LoginViewModel>(services);
             ASSERT_TRUE(ScreenInspector::typeText(login->usernameText, student.loginName));
             ASSERT_TRUE(ScreenInspector::typeText(login->passwordText, student.password));
             login->passwordText->resignFirstResponder();
             ASSERT_TRUE(ScreenInspector::tap(login->loginButton));
         }},
        {"SMS code", "SmsLoginSendSmsCodeV5",
         [&] {
             auto reset = show<ResetPwdViewController, ResetPwdViewModel>(services);
             fill("13812345678", "", "");
             ASSERT_TRUE(ScreenInspector::tap(reset->verifyNoButton));
         }},
        {"registration", "RegisterV2",
         [&] {
             auto regist = show<RegistViewController, RegistViewModel>(services);
             fill(student.loginName, "12345", student.password);
             ASSERT_TRUE(ScreenInspector::tap(regist->registButton));
         }},
        {"reset", "ResetPwdStep3SetNewPwd",
         [&] {
             auto reset = show<ResetPwdViewController, ResetPwdViewModel>(services);
             fill(student.loginName, "24680", "N3w pass");
             ASSERT_TRUE(ScreenInspector::tap(reset->confirmButton));
         }},
    };
    for (const Case& c : cases) {
        for (const Value& message : {Value(), Value("")}) {
            SCOPED_TRACE(std::string(c.name) + (message.isNull() ? ", null message" : ", empty message"));
            // Every round waits for the same text, so a message left from the round before would
            // satisfy the wait at once.
            KAVOHudUtils::shareInstance().reset();
            server.reply(SchoolScript::accountPath, c.operation,
                         ScriptedReply::json(
                             Value::Dictionary{{"Status", 0}, {"Message", message}, {"Data", Value()}}));
            c.act();
            EXPECT_TRUE(RunLoop::main().runUntil([&] { return shownMessage() == "服务器异常"; }, kRunTimeout))
                << "shown: \"" << shownMessage() << "\"";
        }
    }
    EXPECT_TRUE(services->labels().empty());
}
