/*
 * Works the login form in a window through typing, taps and terminal commands, then checks its
 * icons, button, messages and the stored session. SetUp builds a view model on a recording
 * services object, and show() builds the controller from that model, so tests prepare the model or
 * the keychain before they call show(). Requests to change screens are recorded as labels, which
 * the tests compare with what they expect. The clock is set by hand, so letMessagesGo() has to
 * move time on before a message goes away.
 */
#include "AccountFixture.h"
#include "Controllers/BaseClass/KAVONavigationController.h"
#include "Controllers/Login/LoginViewController.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/Terminal/TerminalCommand.h"
#include "Platform/UIKit/ScreenInspector.h"
#include "SignInSupport.h"
#include "support/PipedSession.h"
#include "support/RecordingServices.h"

namespace {

// typeInto and the terminal's type command find a field by its placeholder, so both strings have
// to match the text on the form.
constexpr char kNamePlaceholder[] = "请输入手机号/邮箱";
constexpr char kPasswordPlaceholder[] = "输入密码";

// A view without an image gives an empty name, so form() can be compared even before an icon is
// set.
std::string shownImageName(const UIImageViewPtr& view) {
    return view->image() ? view->image()->name() : "";
}

}  // namespace

// The screen and navigation pointers stay null until show() has run, so form() and running() may
// only be called after it.
class LoginScreenTest : public AccountFixture {
protected:
    void SetUp() override {
        AccountFixture::SetUp();
        // Messages stay up until the test moves the clock on.
        Clock::useManual(Clock::now());
        // The view model is created on these services, so they must exist first.
        services = std::make_shared<RecordingServices>();
        login = create<LoginViewModel>(services);
    }

    void TearDown() override {
        // Takes the screen out of the window while the base fixture is still set up; system time
        // comes back last, after the base class has torn down.
        window->setRootViewController(nullptr);
        AccountFixture::TearDown();
        Clock::useSystem();
    }

    // The screen as the router shows it: the root of a navigation controller in the window.
    void show() {
        // Uses whatever model login holds at this moment. A second call builds a new controller
        // and puts it in the window in place of the first.
        screen = std::make_shared<LoginViewController>(login);
        navigation = std::make_shared<KAVONavigationController>(screen);
        window->setRootViewController(navigation);
        // Appearing takes turns of the run loop, so the tests touch the form only once the
        // controller reports that it has appeared.
        RunLoop::main().runUntil(
            [&] { return screen->appearanceState() == UIViewController::AppearanceState::Appeared; });
    }

    // What the form shows: the two status icons and whether the button signs in.
    std::tuple<std::string, std::string, bool> form() const {
        // The order is name icon, password icon, button; the expected tuples in the tests rely on
        // it.
        return {shownImageName(screen->usernameImageView), shownImageName(screen->passwordImageView),
                screen->loginButton->isEnabled()};
    }

    // A sign-in counts as running for as long as the screen's view holds the tagged loading view.
    bool running() const { return screen->view()->viewWithTag(KAVOHudUtils::kLoadingTag) != nullptr; }

    // Moves the manual clock three seconds on, then gives the run loop one turn to carry out what
    // has fallen due.
    void letMessagesGo() {
        RunLoop::main().advance(std::chrono::seconds(3));
        RunLoop::main().runOnce();
    }

    std::shared_ptr<RecordingServices> services;
    std::shared_ptr<LoginViewModel> login;
    std::shared_ptr<LoginViewController> screen;
    std::shared_ptr<KAVONavigationController> navigation;
    // Holds the account data only. The school knows this student after a test has called
    // school.enrol().
    SchoolStudent student = SchoolScript::signedInStudent();
};

TEST_F(LoginScreenTest, TheButtonSignsInOnlyWhileBothFieldsHoldValidInput) {
    show();
    EXPECT_EQ(screen->usernameText->text(), "");
    EXPECT_EQ(screen->passwordText->text(), "");
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_EQ(screen->preferredStatusBarStyle(), UIStatusBarStyle::Default);
    EXPECT_EQ(form(), std::make_tuple("yuanjiaojuxing1", "yuanjiaojuxing1", false));
    // The button is still disabled here, so the tap must not start a sign-in.
    ScreenInspector::tapText("登录");
    EXPECT_FALSE(running());

    // The steps build on each other: each starts from the text the one before left behind. The
    // number, for example, has ten digits after the first step and becomes valid with the
    // eleventh, so a step can't be moved or dropped alone.
    struct Step {
        const char* name;
        std::function<void()> act;
        std::tuple<std::string, std::string, bool> expected;
    } steps[] = {
        {"a mobile number",
         [] { ScreenInspector::typeInto(kNamePlaceholder, "1381234567"); },
         {"yuanjiaojuxing1", "yuanjiaojuxing1", false}},
        {"its last digit",
         [&] { screen->usernameText->typeText("8"); },
         {"shuruwancheng", "yuanjiaojuxing1", false}},
        {"a password",
         [] { ScreenInspector::typeInto(kPasswordPlaceholder, "p"); },
         {"shuruwancheng", "shuruwancheng", true}},
        {"the password cleared",
         [&] { EXPECT_TRUE(screen->clearRightButtonR->tap()); },
         {"shuruwancheng", "yuanjiaojuxing1", false}},
        {"a new password",
         [&] { screen->passwordText->typeText("pw"); },
         {"shuruwancheng", "shuruwancheng", true}},
        {"the name cleared",
         [&] {
             // The step before typed into the password field, so the name field is tapped before
             // its own clear button is used.
             screen->usernameText->tap();
             EXPECT_TRUE(screen->clearRightButton->tap());
         },
         {"yuanjiaojuxing1", "shuruwancheng", false}},
        {"an e-mail address with blanks around it",
         [&] { screen->usernameText->typeText(" \txm@kavo.cn  "); },
         {"shuruwancheng", "shuruwancheng", true}},
        {"a number that is no mobile number",
         [&] {
             // clearInput() empties the name but leaves the password, whose icon stays complete.
             // The new number has eleven digits like the valid one, so its length alone must not
             // pass the check.
             screen->clearInput();
             screen->usernameText->typeText("12812345678");
         },
         {"yuanjiaojuxing1", "shuruwancheng", false}},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(form(), step.expected) << step.name << ": \"" << login->username.get() << "\"";
    }
    EXPECT_EQ(login->username.get(), "12812345678");
    // Typing, clearing and the tap on the disabled button must all work without a request to the
    // server.
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(LoginScreenTest, TheLastLoginNameIsOfferedAndThePasswordOnlyWhileStored) {
    struct Case {
        const char* name;
        bool signedOut;
        // The space and the non-ASCII character show that the stored password comes back
        // unchanged.
        const char* password;
        bool canSignIn;
    } cases[] = {{"a stored session", false, "Pa55 word中", true}, {"after sign-out", true, "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SessionKeychain::setRawLogin("13812345678");
        EXPECT_TRUE(SessionKeychain::setPassword("Pa55 word中"));
        // Signing out is played by deleting the password alone; the login name stays stored and is
        // still offered.
        if (c.signedOut) SessionKeychain::deletePassword();
        show();
        EXPECT_EQ(screen->usernameText->text(), "13812345678");
        EXPECT_EQ(screen->passwordText->text(), c.password);
        EXPECT_EQ(std::get<2>(form()), c.canSignIn);
        EXPECT_EQ(login->username.get(), "13812345678");
        // Gives the next case a model without the values of this one. It is created while the
        // password is still stored, yet the next case expects an empty field, so the password has
        // to be looked up when the screen is shown.
        login = create<LoginViewModel>(services);
    }
}

TEST_F(LoginScreenTest, ASignInFromTheScreenCoversItAndOpensTheHomeScreen) {
    school.enrol(student);
    show();
    // The blanks and the tab must not reach the stored login name, which is compared with the
    // plain one below.
    ScreenInspector::typeInto(kNamePlaceholder, "  " + student.loginName + "\t");
    ScreenInspector::typeInto(kPasswordPlaceholder, student.password);
    EXPECT_TRUE(screen->passwordText->isFirstResponder());

    ASSERT_TRUE(ScreenInspector::tapText("登录"));
    // These checks come before the run loop is run for the reply: the form has to be covered, its
    // button disabled and its fields out of editing from the tap on.
    EXPECT_TRUE(running());
    EXPECT_FALSE(screen->loginButton->isEnabled());
    EXPECT_FALSE(screen->usernameText->isEditing());
    EXPECT_FALSE(screen->passwordText->isEditing());

    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !services->requests.empty(); }, kRunTimeout));
    // A successful sign-in asks exactly once for a new root, the home page's model.
    EXPECT_EQ(services->labels(), std::vector<std::string>{"resetRoot HomePageViewModel"});
    EXPECT_FALSE(running());
    EXPECT_EQ(SessionKeychain::rawLogin(), student.loginName);
    EXPECT_EQ(shownMessage(), "");
}

TEST_F(LoginScreenTest, AWrongPasswordShowsTheServicesMessageOnce) {
    school.enrol(student);
    show();
    ScreenInspector::typeInto(kNamePlaceholder, student.loginName);
    ScreenInspector::typeInto(kPasswordPlaceholder, "wrong");
    // The return key signs in as the button does, from either field.
    screen->usernameText->tap();
    EXPECT_TRUE(screen->usernameText->pressReturn());
    EXPECT_TRUE(running());

    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !running(); }, kRunTimeout));
    // The loading view goes first; one more turn of the run loop comes before the message is
    // checked.
    RunLoop::main().runOnce();
    EXPECT_EQ(shownMessage(), SchoolScript::wrongPasswordMessage);
    EXPECT_TRUE(services->requests.empty());
    // Equality with a default snapshot means that a refused sign-in leaves no session data behind.
    EXPECT_EQ(SessionSnapshot::now(), SessionSnapshot{});
    // The button waits for the next edit before it signs in again.
    EXPECT_FALSE(screen->loginButton->isEnabled());
    letMessagesGo();
    EXPECT_EQ(shownMessage(), "");
    // The password becomes "wrong2", still untested by the server, and the edit alone enables the
    // button again.
    screen->passwordText->typeText("2");
    EXPECT_TRUE(screen->loginButton->isEnabled());
}

TEST_F(LoginScreenTest, ARefusalsControlCharactersReachTheTerminalEscaped) {
    // A title set, a bell, the line overwritten and the screen cleared, in the service's message.
    school.loginReply(0, "\x1b]0;kavo\x07\r\x1b[2J用户名或密码错误", Value());
    show();

    // The wait command names only the readable end of the message, without the control characters
    // in front of it.
    PipedVisit visit = runPipedSession(std::string("type ") + kNamePlaceholder + " 13812345678\n" + "type " +
                                           kPasswordPlaceholder + " secret\n" +
                                           "tap 登录\n"
                                           "wait 用户名或密码错误\n",
                                       {.quiet = std::chrono::milliseconds(30),
                                        .transition = std::chrono::milliseconds(100),
                                        .linger = std::chrono::milliseconds(200)});

    EXPECT_EQ(visit.status, 0) << visit.transcript;
    EXPECT_EQ(shownMessage(), "\x1b]0;kavo\x07\r\x1b[2J用户名或密码错误") << "the overlay keeps the text";
    EXPECT_NE(visit.transcript.find("\"\\u001b]0;kavo\\u0007\\u000d\\u001b[2J用户名或密码错误\""),
              std::string::npos)
        << visit.transcript;
    EXPECT_EQ(visit.transcript.find_first_of("\x1b\x07\r"), std::string::npos) << visit.transcript;
}

// The help shows how to type a text with spaces on this screen: into its password field.
TEST_F(LoginScreenTest, TheHelpsExampleTypesIntoThePasswordField) {
    show();
    const std::string_view help = kTerminalCommandHelp;
    const std::string_view lead = "double quotes: ";
    // The example is cut out of the help text itself, from behind this lead to the end of the
    // line, so a change to the help is tested with it.
    size_t at = help.find(lead);
    ASSERT_NE(at, std::string_view::npos) << help;
    std::string example(help.substr(at + lead.size()));
    // The example needs a line break after it: without one, find returns npos and erase throws
    // std::out_of_range.
    example.erase(example.find('\n'));

    PipedVisit visit = runPipedSession(example + "\n", {.quiet = std::chrono::milliseconds(30),
                                                        .transition = std::chrono::milliseconds(100),
                                                        .linger = std::chrono::milliseconds(200)});

    EXPECT_EQ(visit.status, 0) << visit.transcript;
    // The expected text comes from the command parser, so the quotes are already resolved and the
    // example isn't repeated here.
    EXPECT_EQ(screen->passwordText->text(), TerminalCommand::parse(example).text);
}

TEST_F(LoginScreenTest, TheAutomaticSignInsMessageIsShownOnceOnly) {
    // The message must be in the model before show(), because it is displayed when the screen
    // appears and is cleared from the model at once.
    login->loginMessage = "密码错误，请重新登录";
    show();
    EXPECT_EQ(shownMessage(), "密码错误，请重新登录");
    EXPECT_EQ(login->loginMessage, "");

    // The first message has to be gone, or it could be taken for a second one after the screen
    // returns.
    letMessagesGo();
    // Covering the screen and uncovering it makes it appear a second time with the same model.
    navigation->pushViewController(std::make_shared<UIViewController>(), false);
    navigation->popViewControllerAnimated(false);
    RunLoop::main().runUntil(
        [&] { return screen->appearanceState() == UIViewController::AppearanceState::Appeared; });
    EXPECT_EQ(shownMessage(), "");
}

TEST_F(LoginScreenTest, ThePasswordCanBeReadAndHiddenAgain) {
    show();
    // Reads the image anew on each call, so the checks after a tap see the button's current icon.
    auto icon = [&] { return screen->viewPwdButton->imageForState(UIControlStateNormal)->name(); };
    EXPECT_TRUE(screen->passwordText->isSecureTextEntry());
    EXPECT_EQ(icon(), "xianshimima1");
    screen->viewPwdButton->tap();
    EXPECT_FALSE(screen->passwordText->isSecureTextEntry());
    EXPECT_EQ(icon(), "xianshimima2");
    screen->viewPwdButton->tap();
    EXPECT_TRUE(screen->passwordText->isSecureTextEntry());
    EXPECT_EQ(icon(), "xianshimima1");
}

TEST_F(LoginScreenTest, TheOtherButtonsLeadToRegistrationAndPasswordReset) {
    show();
    EXPECT_TRUE(ScreenInspector::tapText("注册"));
    EXPECT_TRUE(ScreenInspector::tapText("忘记密码"));
    // The labels stand in the order of the taps.
    EXPECT_EQ(services->labels(),
              (std::vector<std::string>{"push RegistViewModel", "push ResetPwdViewModel"}));
}
