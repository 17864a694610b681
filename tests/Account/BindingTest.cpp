/*
 * Drives the two binding forms, the one shown after registration and the binding screen, from
 * typed text to the request sent, the row stored and the pages presented. Replies are scripted on
 * the test server before the bind button is tapped, and the answers come in later, so the tests
 * run the main loop until a row, a request or a page is there. The recording services stand in for
 * navigation: their labels give the order of moves, and the presented view models they keep let a
 * test read the message a person would see.
 */
#include <atomic>
#include <chrono>
#include <future>

#include "AccountFixture.h"
#include "Controllers/BaseClass/KAVONavigationController.h"
#include "Controllers/Bind/BindStudentCodeViewController.h"
#include "Controllers/Bind/LeadBindViewController.h"
#include "Models/Records/AccountRecord.h"
#include "Models/SessionKeychain.h"
#include "Platform/UIKit/ScreenInspector.h"
#include "View-Models/Bind/BindStudentCodeResultViewModels.h"
#include "View-Models/Settings/SettingsViewModel.h"
#include "support/RecordingServices.h"

using namespace std::chrono_literals;

namespace {

constexpr char kUserId[] = "20001";
constexpr char kBind[] = "BindStudentCodeByStudentName";
constexpr char kWelcomePath[] = "/imserver/message/sendwelcomemsg.do";

// State 1 makes a binding succeed and State 0 makes it fail. The error is a Value and not a text,
// so that a refusal without a reason, a null Error, can be scripted too.
ScriptedReply bindReply(int state, const Value& error) {
    return ScriptedReply::json(Value::Dictionary{{"State", state}, {"Error", error}, {"Data", Value()}});
}

// Keeps the pages presented while the test runs, so that the test can read them.
class PresentationServices : public RecordingServices {
public:
    void presentViewModel(const KAVOViewModelPtr& viewModel, bool animated,
                          std::function<void()> completion) override {
        // The page is kept before the base class handles the call, so it is already in the list
        // when the label shows up or the completion runs.
        if (keeping) presented.push_back(viewModel);
        RecordingServices::presentViewModel(viewModel, animated, std::move(completion));
    }
    // A page kept holds the services object in turn: one presented by a reply that comes after
    // the test would keep both for good.
    void stopKeeping() {
        // Clearing the list alone would not do, since a later presentation would fill it again.
        keeping = false;
        presented.clear();
    }
    std::vector<KAVOViewModelPtr> presented;

private:
    bool keeping = true;
};

}  // namespace

// A signed-in account without a student code, and both binding forms on screen.
class BindingTest : public AccountFixture {
protected:
    void SetUp() override {
        AccountFixture::SetUp();
        services = std::make_shared<PresentationServices>();
        // The session's user id matches the row saved next, which ties the signed-in person to the
        // account that the binding changes.
        SessionKeychain::setUserId(kUserId);
        saveAccount("");
        // The welcome message is answered for all tests, so one that expects none finds its
        // absence in the recorded requests and not in a failed call.
        server.reply(kWelcomePath,
                     ScriptedReply::json(Value::Dictionary{{"status", 1}, {"message", "成功"}}));
    }

    // The pages go first, then the window lets go of the screens, and the base fixture comes last,
    // while nothing on screen is using what it takes down.
    void TearDown() override {
        services->stopKeeping();
        window->setRootViewController(nullptr);
        AccountFixture::TearDown();
    }

    // Finds the row or creates it, so a test can call this again to reset the same account or give
    // it an e-mail address without adding a second row.
    void saveAccount(const std::string& email) {
        bool saved = false;
        CoreDataStack::saveWithBlock(
            [email](Context& context) {
                auto row = AccountRecord::findFirstOrCreateByAttribute("userId", kUserId, context);
                row->type = 5;
                row->code = "GUEST";
                // School 12 differs from the school 1 that the renewal test's services name, so a
                // kept school can be told from a renewed one.
                row->schoolId = 12;
                row->email = email;
            },
            [&saved](bool, const std::string&) { saved = true; });
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return saved; }, kRunTimeout));
    }

    // Giving up the focus ends the editing, as when a person moves on. Tests that need a field
    // still being edited call typeText directly.
    static void type(const UITextFieldPtr& field, const std::string& text) {
        ASSERT_TRUE(ScreenInspector::typeText(field, text));
        field->resignFirstResponder();
    }

    // Gives copies in the order the server recorded them. An empty operation matches whatever was
    // sent to the path, which suits the welcome message, known by its path alone.
    std::vector<RecordedRequest> requestsTo(const std::string& path,
                                            const std::string& operation = "") const {
        std::vector<RecordedRequest> found;
        for (const auto& request : server.requests()) {
            if (request.path == path && (operation.empty() || request.operation() == operation))
                found.push_back(request);
        }
        return found;
    }

    // The failure page presented, with its message.
    std::string failurePage() const {
        // The first failure page wins. An empty text means that none has been presented, which is
        // why the tests can wait for it to stop being empty.
        for (const auto& page : services->presented) {
            if (auto failed = std::dynamic_pointer_cast<BindStudentCodeFailedViewModel>(page))
                return failed->failedMessage.get();
        }
        return "";
    }

    bool rowIsBound() const {
        auto row = AccountRecord::findFirstByAttribute("userId", kUserId);
        // A missing row counts as not bound, so a wait can call this before anything is stored.
        return row && row->type == 1;
    }

    std::shared_ptr<PresentationServices> services;
};

TEST_F(BindingTest, AfterRegistrationTheNameIsTrimmedAndTheBindingSendsNoWelcome) {
    server.reply("/User", kBind, bindReply(1, ""));
    auto page = show<LeadBindViewController, LeadBindViewModel>(services);
    type(page->studentNameTextField, "   ");
    type(page->studentCodeTextField, "  ");
    EXPECT_FALSE(page->bindButton->isEnabled()) << "a name of spaces is no name";
    EXPECT_EQ(page->studentNameImageView->image()->name(), "yuanjiaojuxing1");
    EXPECT_EQ(page->studentCodeImageView->image()->name(), "shuruwancheng") << "a code of spaces counts";

    // Both fields still hold the spaces from the first step. Emptying them makes what is sent come
    // from the second text alone.
    page->studentNameTextField->setText("");
    // A space in front and a tab behind: both are gone from the request and from the stored name.
    type(page->studentNameTextField, " 王小明\t");
    page->studentCodeTextField->setText("");
    type(page->studentCodeTextField, "S2016001");
    ASSERT_TRUE(ScreenInspector::tap(page->bindButton));
    EXPECT_NE(page->view()->viewWithTag(KAVOHudUtils::kLoadingTag), nullptr);

    // The page and the saved row may come in either order, so the wait asks for both before
    // anything is checked.
    ASSERT_TRUE(
        RunLoop::main().runUntil([&] { return !services->labels().empty() && rowIsBound(); }, kRunTimeout));
    EXPECT_EQ(services->labels(),
              (std::vector<std::string>{"pop", "present BindStudentCodeSuccessViewModel"}));
    auto binds = requestsTo("/User", kBind);
    ASSERT_EQ(binds.size(), 1u);
    EXPECT_EQ(binds[0].field("studentName"), "王小明");
    EXPECT_EQ(binds[0].field("studentcode"), "S2016001");
    EXPECT_EQ(binds[0].field("userId"), kUserId);
    // A field left out and a field sent empty are both accepted.
    EXPECT_EQ(binds[0].field("email").value_or(""), "")
        << "an account without an e-mail address binds all the same";
    auto row = AccountRecord::findFirstByAttribute("userId", kUserId);
    EXPECT_EQ(row->studentName, "王小明");
    EXPECT_EQ(row->code, "S2016001");
    // The reply's Data is null and names no school, so the row keeps the one it had.
    EXPECT_EQ(row->schoolId, 12);
    EXPECT_TRUE(row->bindDate);
    // The binding screen does send a welcome after the same reply; this form leaves it out.
    EXPECT_TRUE(requestsTo(kWelcomePath).empty());
    EXPECT_EQ(page->view()->viewWithTag(KAVOHudUtils::kLoadingTag), nullptr);
}

TEST_F(BindingTest, TheBindingScreenSendsWhatWasTypedWelcomesTheStudentAndShowsTheCode) {
    // Writes the address into the row before the screen exists, so that the request can carry it.
    saveAccount("ming@example.com");
    server.reply("/User", kBind, bindReply(1, ""));
    auto screen = show<BindStudentCodeViewController, BindStudentCodeViewModel>(services);
    // Unlike the form shown after registration, this one does not trim: the spaces around the code
    // and before the name reach the request.
    type(screen->studentCodeTextView, " S2016001 ");
    type(screen->idNumberTextView, " 王小明");
    ASSERT_TRUE(ScreenInspector::tap(screen->bindButton));
    // The button goes off with the tap itself, before any answer, so a second tap cannot send a
    // second request.
    EXPECT_FALSE(screen->bindButton->isEnabled());

    // The welcome goes out as a request of its own, so a bound row does not yet mean that it has
    // been sent.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return rowIsBound() && !requestsTo(kWelcomePath).empty(); },
                                         kRunTimeout));
    auto binds = requestsTo("/User", kBind);
    ASSERT_EQ(binds.size(), 1u);
    EXPECT_EQ(binds[0].field("studentName"), " 王小明");
    EXPECT_EQ(binds[0].field("studentcode"), " S2016001 ");
    EXPECT_EQ(binds[0].field("email"), "ming@example.com");
    EXPECT_EQ(requestsTo(kWelcomePath)[0].field("userId"), kUserId);
    ASSERT_EQ(services->labels(),
              (std::vector<std::string>{"pop", "present BindStudentCodeSuccessViewModel"}));
    ASSERT_EQ(services->presented.size(), 1u);
    auto success = std::dynamic_pointer_cast<BindStudentCodeSuccessViewModel>(services->presented[0]);
    ASSERT_TRUE(success);
    // The success page repeats the code as it was typed, spaces included.
    EXPECT_EQ(success->successMessage, " S2016001 ");
}

TEST_F(BindingTest, FieldsOfSpacesAloneAreNotEmptyAndAreSentAsTyped) {
    // A refusal is enough here, since the test looks at what was sent and not at what follows.
    server.reply("/User", kBind, bindReply(0, "学员号不存在"));
    auto screen = show<BindStudentCodeViewController, BindStudentCodeViewModel>(services);
    type(screen->studentCodeTextView, "  ");
    type(screen->idNumberTextView, " ");
    ASSERT_TRUE(ScreenInspector::tap(screen->bindButton));
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !requestsTo("/User", kBind).empty(); }, kRunTimeout));
    auto bind = requestsTo("/User", kBind)[0];
    EXPECT_EQ(bind.field("studentcode"), "  ");
    EXPECT_EQ(bind.field("studentName"), " ");
}

struct FailureCase {
    const char* name;
    // True for the form shown after registration, false for the binding screen.
    bool leadBind;
    // True when the service cannot be reached at all, false when it answers and refuses.
    bool transport;
    // The message expected on the failure page.
    const char* shown;
};

// GoogleTest looks this function up by its name and prints the case's name instead of its raw
// bytes.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class BindingFailureTest : public BindingTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(BindingFailureTest, AFailedBindingShowsWhyAndLeavesTheRowAlone) {
    const FailureCase& c = GetParam();
    if (c.transport) {
        school.breakService("/User", kBind);
    } else {
        // The refusal gives no reason, so the message shown has to be the app's own, 服务器异常.
        server.reply("/User", kBind, bindReply(0, Value()));
    }
    if (c.leadBind) {
        auto page = show<LeadBindViewController, LeadBindViewModel>(services);
        type(page->studentNameTextField, "王小明");
        type(page->studentCodeTextField, "S1");
        ASSERT_TRUE(ScreenInspector::tap(page->bindButton));
    } else {
        auto screen = show<BindStudentCodeViewController, BindStudentCodeViewModel>(services);
        type(screen->studentCodeTextView, "S1");
        type(screen->idNumberTextView, "王小明");
        ASSERT_TRUE(ScreenInspector::tap(screen->bindButton));
        // The button can be judged only once the failure is in, so this branch waits here already;
        // the wait after the branches is then met at once.
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return !failurePage().empty(); }, kRunTimeout));
        EXPECT_FALSE(screen->bindButton->isEnabled()) << "until a field is edited";
        // A single further character counts as an edit and brings the button back.
        type(screen->idNumberTextView, "明");
        EXPECT_TRUE(screen->bindButton->isEnabled());
    }
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !failurePage().empty(); }, kRunTimeout));
    EXPECT_EQ(failurePage(), c.shown);
    EXPECT_FALSE(rowIsBound());
    EXPECT_TRUE(requestsTo(kWelcomePath).empty());
}

// A refusal reads the same on both forms, but a broken connection does not: 网络连接失败！ after
// registration, 网络请求失败！ on the binding screen.
INSTANTIATE_TEST_SUITE_P(Failures, BindingFailureTest,
                         ::testing::Values(FailureCase{"LeadRefused", true, false, "服务器异常"},
                                           FailureCase{"LeadTransport", true, true, "网络连接失败！"},
                                           FailureCase{"ScreenRefused", false, false, "服务器异常"},
                                           FailureCase{"ScreenTransport", false, true, "网络请求失败！"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BindingTest, CancelAndSkipLeadHomeWithoutBinding) {
    for (const char* button : {"取消", "跳过"}) {
        // Starts the second button with no labels; otherwise the first one's reset would meet the
        // wait at once.
        services->requests.clear();
        show<LeadBindViewController, LeadBindViewModel>(services);
        ASSERT_TRUE(ScreenInspector::tapText(button));
        EXPECT_TRUE(services->labels().empty()) << "on a later turn";
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return !services->labels().empty(); }, kRunTimeout));
        EXPECT_EQ(services->labels(), std::vector<std::string>{"resetRoot HomePageViewModel"}) << button;
    }
    EXPECT_TRUE(requestsTo("/User", kBind).empty());
}

TEST_F(BindingTest, TheResultPagesConfirmHomeOrBackToTheForm) {
    auto success = create<BindStudentCodeSuccessViewModel>(services, Value("S2016001"));
    auto failed = create<BindStudentCodeFailedViewModel>(services, Value("学员号与姓名不匹配"));
    EXPECT_EQ(success->title.get(), "绑定成功");
    EXPECT_EQ(failed->title.get(), "绑定失败");
    success->confirmCommand->execute();
    failed->confirmCommand->execute();
    // Both pages share one services object, so the two labels also show the order: success resets
    // the root to the home page, failure just dismisses itself.
    EXPECT_EQ(services->labels(), (std::vector<std::string>{"resetRoot HomePageViewModel", "dismiss"}));
}

TEST_F(BindingTest, AFailedBindingWaitsForAnEditEvenWhenAFieldWasStillBeingEdited) {
    server.reply("/User", kBind, bindReply(0, "学员号与姓名不匹配"));
    auto screen = show<BindStudentCodeViewController, BindStudentCodeViewModel>(services);
    // Typed without giving up the focus, so the name field is still being edited when the button
    // is tapped.
    ASSERT_TRUE(ScreenInspector::typeText(screen->studentCodeTextView, "S1"));
    ASSERT_TRUE(ScreenInspector::typeText(screen->idNumberTextView, "王小明"));
    ASSERT_TRUE(screen->idNumberTextView->isFirstResponder());

    ASSERT_TRUE(ScreenInspector::tap(screen->bindButton));
    // The tap ends the editing. Were that end taken for an edit after the failure, the button
    // would come on again by itself.
    EXPECT_FALSE(screen->studentCodeTextView->isFirstResponder());
    EXPECT_FALSE(screen->idNumberTextView->isFirstResponder());
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !failurePage().empty(); }, kRunTimeout));
    EXPECT_FALSE(screen->bindButton->isEnabled()) << "until a field is edited";
    EXPECT_EQ(requestsTo("/User", kBind).size(), 1u);
}

TEST_F(BindingTest, EachClearButtonEmptiesItsFieldAndTheFormFollows) {
    struct Case {
        const char* name;
        bool leadBind;
        // Which of the form's two fields, top first, is cleared.
        int cleared;
    };
    const Case cases[] = {
        {"after registration, the name", true, 0},
        {"after registration, the code", true, 1},
        {"binding screen, the code", false, 0},
        {"binding screen, the name", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The arrays put either form in top-first order, since the name is on top in one and the
        // code in the other. From here on both are handled alike.
        UITextFieldPtr fields[2];
        UIImageViewPtr icons[2];
        UIButtonPtr bindButton;
        if (c.leadBind) {
            auto page = show<LeadBindViewController, LeadBindViewModel>(services);
            fields[0] = page->studentNameTextField;
            fields[1] = page->studentCodeTextField;
            icons[0] = page->studentNameImageView;
            icons[1] = page->studentCodeImageView;
            bindButton = page->bindButton;
        } else {
            auto screen = show<BindStudentCodeViewController, BindStudentCodeViewModel>(services);
            fields[0] = screen->studentCodeTextView;
            fields[1] = screen->idNumberTextView;
            icons[0] = screen->studentCodeImageView;
            icons[1] = screen->idNumberImageView;
            bindButton = screen->bindButton;
        }
        // With two fields the other one is 1 minus the index: clearing 0 keeps 1, clearing 1 keeps
        // 0.
        int kept = 1 - c.cleared;
        type(fields[kept], "S2016001");
        // This field is filled last and keeps the focus, so it is cleared while it is being
        // edited. With both fields filled the button is on, which gives the check at the end its
        // meaning.
        ASSERT_TRUE(ScreenInspector::typeText(fields[c.cleared], "王小明"));
        ASSERT_TRUE(bindButton->isEnabled());

        // The clear button sits in the text field as its right view; the cast gives null if
        // something else is there, and the next line fails.
        auto clearButton = std::dynamic_pointer_cast<UIButton>(fields[c.cleared]->rightView());
        ASSERT_TRUE(clearButton && clearButton->tap());
        EXPECT_EQ(fields[c.cleared]->text(), "");
        EXPECT_EQ(icons[c.cleared]->image()->name(), "yuanjiaojuxing1");
        EXPECT_EQ(icons[kept]->image()->name(), "shuruwancheng");
        EXPECT_FALSE(bindButton->isEnabled());
    }
}

// The binding's answer names no school; the services, asked again with the stored session, do,
// unless the session ended while they were being asked.
TEST_F(BindingTest, ABindingRenewsTheAccountFromTheServicesWhileItsSessionLasts) {
    struct Case {
        const char* name;
        bool signedOutMeanwhile;
        // 1 comes from the services' answer and 12 from the row as saved, so 12 means that the
        // late answer was not written.
        int64_t schoolId;
        // Whether an access token is left in the keychain at the end; signing out removes it.
        bool accessToken;
    };
    const Case cases[] = {
        {"still signed in", false, 1, true},
        {"signed out while the user type was asked", true, 12, false},
    };
    SchoolStudent student = SchoolScript::signedInStudent();
    student.userType = Value::Dictionary{
        {"Code", "S2016001"}, {"Type", 1}, {"schoolId", 1}, {"StudentName", "王小明"}};
    school.enrol(student);
    server.reply("/User", kBind, bindReply(1, ""));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first round leaves the row bound at school 1, so each round starts again from a
        // guest at school 12.
        saveAccount("");
        // The renewal works from the stored session, so login name, password and token are put in
        // place before the binding starts.
        SessionKeychain::setRawLogin(student.loginName);
        ASSERT_TRUE(SessionKeychain::setPassword(student.password));
        ASSERT_TRUE(SessionKeychain::setAccessToken("at-20001-secret"));
        std::promise<void> answer;
        // A shared future can be copied into the reply's lambda and waited on again if the user
        // type is asked more than once.
        std::shared_future<void> answered = answer.get_future().share();
        // Atomic, because the server sets it while the test's own thread runs the main loop.
        std::atomic<bool> asked{false};
        server.reply(SchoolScript::userPath, "GetUserTypeByUserId",
                     [&asked, answered, userType = student.userType](const RecordedRequest&) {
                         asked = true;
                         // The time limit keeps the server from being held up for good if the test
                         // stops early.
                         answered.wait_for(kRunTimeout);
                         return ScriptedReply::json(Value::Dictionary{{"State", 1}, {"Data", userType}});
                     });

        auto screen = show<BindStudentCodeViewController, BindStudentCodeViewModel>(services);
        type(screen->studentCodeTextView, "S2016001");
        type(screen->idNumberTextView, "王小明");
        ASSERT_TRUE(ScreenInspector::tap(screen->bindButton));
        // At this point the question has been sent and its answer is held back, which is the
        // moment the second case needs for signing out.
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return asked.load(); }, kRunTimeout));
        if (c.signedOutMeanwhile) create<SettingsViewModel>(services)->logoutCommand->execute();
        answer.set_value();
        // No awaited work left means that the renewal has finished or been dropped, so the row no
        // longer changes.
        ASSERT_TRUE(RunLoop::main().runUntil([] { return RunLoop::main().awaitedWorkCount() == 0; }, kRunTimeout));

        auto row = AccountRecord::findFirstByAttribute("userId", kUserId);
        EXPECT_EQ(row->schoolId, c.schoolId);
        EXPECT_EQ(row->code, "S2016001") << "the binding itself stands";
        EXPECT_EQ(SessionKeychain::accessToken().has_value(), c.accessToken);
        // The user id outlives the sign-out, while the token does not.
        EXPECT_EQ(SessionKeychain::userId(), kUserId);
    }
}
