/*
 * Signs one student out, or replaces her, and checks what the next account finds: values held in
 * singletons, cookies, stored rows, conversations, and replies that come late. The shared fixture
 * enrols two students with a fake school server, stores a session for the first and launches the
 * app on it; change() then ends that session in the chosen way and signs in the second. Nearly
 * every step is asynchronous, so the tests run the main loop until a condition holds before they
 * go on. Checks that something is absent first prove that it was there, or drain the loop so that
 * a late arrival would be seen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Models/CurrentAccount.h"
#include "Models/Items/DataListModel.h"
#include "Models/Records/AccountRecord.h"
#include "Models/Records/CacheInfoRecord.h"
#include "Models/Records/DataListRecord.h"
#include "Models/Records/HomePageRecord.h"
#include "Models/Records/MyClassmateRecord.h"
#include "Models/Records/MyTeacherRecord.h"
#include "Models/Records/StoreModel.h"
#include "Models/SessionKeychain.h"
#include "Platform/Chat/ChatClient.h"
#include "Platform/CoreData/CoreDataStack.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/UIWebView.h"
#include "Utils/Chat/RongIMDataSource.h"
#include "Utils/KAVOCacheManage.h"
#include "View-Models/Calendar/CalendarManage.h"
#include "View-Models/Data/DataViewModel.h"
#include "View-Models/Login/LoginViewModel.h"
#include "View-Models/MyClassmates/MyClassmatesViewModel.h"
#include "View-Models/MyTeachers/MyTeachersViewModel.h"
#include "View-Models/Settings/SettingsViewModel.h"
#include "View-Models/Study/StudyViewModel.h"
#include "demo-school/SchoolScript.h"
#include "support/HeldReplies.h"
#include "support/ShellFixture.h"

namespace {

const char* const kTeacher = "rc40001";
const char* const kCartPage = "/NrvB/Cart/AddClass";
const char* const kOrderPage = "/NrvB/Order/OrderList";
const char* const kLessonCall = "GetStudentLessonEntityList";
const char* const kClassmatesPath = "/imserver/student/getmyclassmate.do";

// How one account gives way to another.
enum class Change {
    settingsSignOut,
    tokenRefused,
    signedInElsewhere,
    // The second student signs in while the first one's session is still live, so no sign-out code
    // has run beforehand.
    signInWithoutSignOut,
    // The counterpart to the other changes: here the account stays the same, and what is held for
    // it has to survive.
    sameAccountAgain
};

// The name becomes part of the test's name, so it must be unique in its list and made of letters
// and digits.
struct ChangeCase {
    const char* name;
    Change change;
};

// GoogleTest finds this function through the argument's namespace and prints the name in place of
// the struct's raw bytes, so it has to stay in the same namespace as ChangeCase.
void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.name;
}

// A device on which the first student's session is stored and the app launched with it: the home
// screen, signed in again automatically, with the chat client connected.
class AccountChangeTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        school.enrol(first);
        school.enrol(second);
        server.reply("/imserver/message/getinfobyid.do",
                     ScriptedReply::json(Value::Dictionary{
                         {"status", 1},
                         {"data", Value::Dictionary{
                                      {"rongyunId", kTeacher}, {"name", "李老师"}, {"portrait", "t.png"}}}}));
        // The school's pages know the student by the cookie the cart page sets.
        ScriptedReply cart = ScriptedReply::raw(200, "text/html", "<title>确认报名</title>");
        // Path=/ makes the cookie go out to the order page as well. Without it the cookie would be
        // limited to /NrvB/Cart, the folder of the page that set it, and /NrvB/Order would not
        // receive it.
        cart.headers.emplace_back("Set-Cookie", "student=S2016001; Path=/");
        server.reply(kCartPage, cart);
        // Both pages have a title because loadPage waits for one that is not empty.
        server.reply(kOrderPage, ScriptedReply::raw(200, "text/html", "<title>我的订单</title>"));
    }

    // Stores the session and the account row `student`'s sign-in leaves, with `password`, then
    // launches the app, which opens the home screen and signs in again in the background.
    void launchWithSession(const SchoolStudent& student, const std::string& password) {
        markGuideSeen();
        SessionKeychain::setRawLogin(student.loginName);
        // A failed ASSERT_ returns from this helper only, which is why it has to return void; the
        // test that called it carries on.
        ASSERT_TRUE(SessionKeychain::setPassword(password));
        ASSERT_TRUE(SessionKeychain::setAccessToken(student.account["AccessToken"].string()));
        SessionKeychain::setUserId(student.chatId());
        // The account row can be written only into an open store, so the store is set up here,
        // ahead of the launch.
        CoreDataStack::setupCoreDataStackWithStoreNamed("KAVO49.sqlite", mergedModel());
        // The completion block sets this local through a reference, and the wait below keeps it in
        // scope until then. The wait also makes sure the row is stored before the app is launched.
        bool saved = false;
        CoreDataStack::saveWithBlock(
            [student](Context& context) {
                auto row = AccountRecord::createEntity(context);
                // Both ids are the chat id, the same value the keychain was given above and
                // signedInAs() compares with.
                row->userId = row->realId = student.chatId();
                row->code = student.userType["Code"].string();
                row->schoolId = student.userType["schoolId"].integer();
                row->studentName = student.userType["StudentName"].string();
                row->type = 1;
            },
            [&saved](bool, const std::string&) { saved = true; });
        runUntil([&] { return saved; });
        app = launch();
        launchedHome = app->viewModel;
        // Makes sure that the stored session led to the home screen; later checks on launchedHome
        // would otherwise be about some other view model.
        ASSERT_EQ(launchedHome.lock()->className(), "HomePageViewModel");
    }

    // Unlike launchWithSession(), returns only when the automatic sign-in has succeeded, so it
    // needs a server that answers that sign-in.
    void launchSignedIn(const SchoolStudent& student) {
        launchWithSession(student, student.password);
        runUntil([&] { return signedInAs(student); });
    }

    // The home screen shows and the chat client is connected as `student`.
    bool signedInAs(const SchoolStudent& student) const {
        auto root = app->window->rootViewController();
        // The screen alone proves little, since a launch shows the home screen before its
        // background sign-in has finished. The account and the chat connection must both belong to
        // the student too.
        return screenClasses(root) == std::vector<std::string>{"HomePageViewController"} &&
               CurrentAccount::userId() == student.chatId() &&
               ChatClient::shared().connectedUserId() == student.chatId();
    }

    // Needs a launched app. It waits for the chat connection as well, so it can't be used where
    // the chat is meant to stay unconnected.
    void signIn(const SchoolStudent& student) {
        signInThroughTheForm(*app, student);
        runUntil([&] { return signedInAs(student); });
    }

    bool showsSignIn() const {
        return screenClasses(app->window->rootViewController()) ==
               std::vector<std::string>{"LoginViewController"};
    }

    // Expects the first student to be signed in. Except for sameAccountAgain, it returns with the
    // second student signed in and her chat connected.
    void change(Change how) {
        // The chat client reports the status as if its service had sent it, and the app itself
        // must react by showing the sign-in screen. The wait keeps the next sign-in from starting
        // before that.
        auto endedBy = [&](ChatConnectionStatus status) {
            ChatClient::shared().simulateConnectionStatus(status);
            runUntil([&] { return showsSignIn(); });
        };
        switch (how) {
            case Change::settingsSignOut:
                create<SettingsViewModel>(app->services)->logoutCommand->execute();
                break;
            case Change::tokenRefused:
                endedBy(ChatConnectionStatus::TokenIncorrect);
                break;
            case Change::signedInElsewhere:
                endedBy(ChatConnectionStatus::KickedOfflineByOtherClient);
                break;
            // Nothing is ended here: the sign-in below the switch meets the live session.
            case Change::signInWithoutSignOut:
                break;
            case Change::sameAccountAgain:
                // Returns from the whole function, so the second student's sign-in below is
                // skipped.
                return signIn(first);
        }
        signIn(second);
    }

    // Loads `path` of the school in a page and waits until it has loaded.
    void loadPage(const char* path) {
        auto page = std::make_shared<UIWebView>(CGRectMake(0, 0, 320, 480));
        page->loadRequest(URLRequest(server.url(path)));
        // Not loading could also be true before the load has begun, so the title is what shows
        // that the page has arrived. The local pointer keeps the page alive through the wait.
        runUntil([&] { return !page->isLoading() && page->pageTitle().size() > 0; });
    }

    SchoolScript school{server};
    SchoolStudent first = SchoolScript::signedInStudent();
    SchoolStudent second = SchoolScript::otherStudent();
    // Null until launchWithSession() has run; SetUp() only scripts the server.
    std::shared_ptr<AppDelegate> app;
    // Held weakly so that the test doesn't keep the view model alive itself: HomeEndTest expects
    // it to expire.
    std::weak_ptr<KAVOViewModel> launchedHome;
};

// Something the app keeps for the signed-in account: how the first account's screens fill it,
// and whether what the account now signed in is shown still holds it.
struct Holder {
    const char* name;
    // Runs while the first account is signed in, and returns only when the value is in place,
    // running the main loop if it has to.
    std::function<void()> fill;
    // Called both before and after the change, so it has to give a fresh answer on each call.
    std::function<bool()> holds;
};

class HolderTest : public AccountChangeTest, public ::testing::WithParamInterface<ChangeCase> {
protected:
    // Some of the functions capture the fixture to reach its server and main loop, so the list
    // must not outlive the test.
    std::vector<Holder> holders() {
        // 1457107200 seconds after the start of 1970 is 16:00 UTC on 4 March 2016, which is
        // midnight on 5 March at UTC+8.
        const Date lessonDay = *Date::fromTimeIntervalSince1970(1457107200);
        return {
            {"the schedule's marked days",
             [lessonDay] { CalendarManage::sharedManager().setDatesToMarkArray({lessonDay}); },
             [] { return !CalendarManage::sharedManager().datesToMarkArray().empty(); }},
            {"the schedule's date",
             [lessonDay] { CalendarManage::sharedManager().setCurrentDate(lessonDay); },
             [lessonDay] { return CalendarManage::sharedManager().currentDate() == lessonDay; }},
            {"the portraits of the people shown",
             [] { KAVOCacheManage::sharedInstance().portraitDict[kTeacher] = "http://img.kavo.test/t.png"; },
             [] { return KAVOCacheManage::sharedInstance().portraitDict.count(kTeacher) > 0; }},
            {"the study hub's unread counts",
             [] {
                 RongIMDataSource::shareInstance()->setSystemMessageCount("4");
                 RongIMDataSource::shareInstance()->setPrivateMessageCount("3");
             },
             [] {
                 auto source = RongIMDataSource::shareInstance();
                 // One count left over is enough to be held, so after a change of account both
                 // must have gone.
                 return source->systemMessageCount() == "4" || source->privateMessageCount() == "3";
             }},
            {"the chat client's records of people",
             [this] {
                 ChatClient::shared().requestUserInfo(kTeacher);
                 // The request is answered later. Without this wait the record could be missing
                 // when the test checks that the holder was filled.
                 runUntil([] { return ChatClient::shared().cachedUserInfo(kTeacher).has_value(); });
             },
             [] { return ChatClient::shared().cachedUserInfo(kTeacher).has_value(); }},
            {"the cookies the school's pages set", [this] { loadPage(kCartPage); },
             [this] {
                 loadPage(kOrderPage);
                 std::string cookies;
                 // The server remembers the requests of earlier calls too, so the loop lets the
                 // last one to this page win. After two calls, the first with the cookie and the
                 // second without, the second sets the string to empty and the result is false.
                 for (const auto& request : server.requests())
                     if (request.path == kOrderPage) cookies = request.header("Cookie").value_or("");
                 return cookies.find("student=S2016001") != std::string::npos;
             }},
        };
    }
};

// Declared ahead because StoredTable's function type names the test class, which is defined only
// after it.
class StoredTableTest;

// A table the store keeps for each account: the first student's rows in it, and what a screen
// that reads it back shows to whoever is signed in while the school answers nothing.
struct StoredTable {
    const char* name;
    // Writes rows of `owner` that show `kFirstStudentsOwn`.
    std::function<void(Context&, const std::string& owner)> store;
    // Gets the test in order to use its app and run its main loop, and returns the texts that a
    // screen would show.
    std::function<std::vector<std::string>(StoredTableTest&)> shown;
};

// One marker for all the tables, stored in whichever column the screen shows, so that a single
// search of the shown texts serves them all.
const char* const kFirstStudentsOwn = "陈一鸣";

class StoredTableTest : public AccountChangeTest {
protected:
    // Every request a screen makes fails, so that the screens show only what the store holds.
    void stopAnswering() {
        ScriptedReply broken = ScriptedReply::raw(500, "text/html", "<h1>Internal Server Error</h1>");
        server.reply(kClassmatesPath, broken);
        server.reply("/imserver/teacher/getmyteacher.do", broken);
        // Two calls share the path /Index, so these replies are scripted by the call's name as
        // well.
        server.reply("/Index", "GetStudentResourceListFromClassAndSubscriptionWithTimeStamp", broken);
        server.reply("/Index", "GetLatestResourceVideoExamStatistics", broken);
    }

    // Stores the rows as a background save and waits for it.
    void save(CoreDataStack::SaveBlock block) {
        bool saved = false;
        // Because the function waits for the completion, a caller's block may capture its own
        // locals by reference.
        CoreDataStack::saveWithBlock(std::move(block), [&saved](bool, const std::string&) { saved = true; });
        runUntil([&] { return saved; });
    }

    // As a member of the class, this function lets its lambdas reach the fixture's protected
    // members through the test they are handed.
    static std::vector<StoredTable> tables() {
        return {
            {"the classmates a search finds",
             [](Context& context, const std::string& owner) {
                 auto row = MyClassmateRecord::createEntity(context);
                 // myId is the account the row belongs to, while userId is the classmate it
                 // describes. The account is what has to keep the row from other students.
                 row->myId = owner;
                 row->userId = "30011";
                 row->name = kFirstStudentsOwn;
             },
             [](StoredTableTest& test) {
                 auto classmates = create<MyClassmatesViewModel>(test.app->services);
                 // The search text is the first character of the stored name, so the row matches
                 // by name whoever searches, and only its owner can exclude it. The result is read
                 // without a wait, so the search has to finish within execute().
                 classmates->searchDataCommand->execute(Value("陈"));
                 std::vector<std::string> names;
                 for (const MyClassmate& classmate :
                      classmates->classmates.get().value_or(std::vector<MyClassmate>{}))
                     names.push_back(classmate.name());
                 return names;
             }},
            {"the resource list's stored first page",
             [](Context& context, const std::string& owner) {
                 // The launch's study hub may have made the account's record already.
                 auto generations = CacheInfoRecord::findFirstOf(owner, context);
                 if (!generations) generations = CacheInfoRecord::createEntity(context);
                 generations->myId = owner;
                 generations->dataLastTimeStamp = "L";
                 generations->dataCurrentTimeStamp = "C";
                 auto row = DataListRecord::createEntity(context);
                 row->myId = owner;
                 // The same stamp as dataCurrentTimeStamp above, "C", which ties the row to the
                 // current generation and not to the one stamped "L".
                 row->requestTimeStamp = "C";
                 row->resourceId = 7;
                 row->id = 1007;
                 row->resourceName = kFirstStudentsOwn;
                 row->createTime = "2016-02-01 10:00:00";
             },
             [](StoredTableTest& test) {
                 auto list = create<DataViewModel>(test.app->services);
                 list->requestModel->pageindex = "1";
                 // Set by an error as well as by completion: the school's replies fail in this
                 // test, and waiting for completion alone might never end.
                 bool done = false;
                 list->requestDataCommand->execute(list->requestModel)
                     .subscribe(
                         {.error = [&](const Error&) { done = true; }, .completed = [&] { done = true; }});
                 test.runUntil([&] { return done; });
                 std::vector<std::string> names;
                 for (const auto& row : list->tempDataList) {
                     auto resource = std::dynamic_pointer_cast<DataListModel>(row);
                     // A row of another type adds an empty text, which can't equal the marker.
                     names.push_back(resource ? resource->resourceName.value_or("") : "");
                 }
                 return names;
             }},
            {"the study hub's digests",
             [](Context& context, const std::string& owner) {
                 auto summary = HomePageRecord::findFirstOf(owner, context);
                 // An existing summary is reused, so that the owner doesn't end up with two and
                 // the lookup can't return the one without the marker.
                 if (!summary) summary = HomePageRecord::createEntity(context);
                 summary->myId = owner;
                 summary->dataMessage = kFirstStudentsOwn;
                 summary->dataCount = "2";
             },
             [](StoredTableTest& test) {
                 auto study = create<StudyViewModel>(test.app->services);
                 // No command is executed here: making the view model is enough to start its
                 // loading, and the digests are read once the main loop has no awaited work left.
                 test.runUntil([] { return RunLoop::main().awaitedWorkCount() == 0; });
                 std::vector<std::string> digests;
                 for (const auto& row : study->dataArray) digests.push_back(row->messageContent);
                 return digests;
             }},
        };
    }

    static bool holdsFirstStudentsOwn(const std::vector<std::string>& shown) {
        // The whole text has to equal the marker; a text that merely contains it doesn't count.
        return std::find(shown.begin(), shown.end(), kFirstStudentsOwn) != shown.end();
    }
};

}  // namespace

// Each table holds the first student's rows through her sign-out, the second student's session and
// her return: only she is shown them.
TEST_F(StoredTableTest, EachAccountIsShownOnlyItsOwnStoredRows) {
    // Comes before the launch, so that the home screen's own requests fail too and no list from
    // the school can replace the rows saved below.
    stopAnswering();
    launchSignedIn(first);
    auto stored = tables();
    for (const StoredTable& table : stored)
        save([&](Context& context) { table.store(context, first.chatId()); });
    // Shows that the rows can be seen at all. Without this, the second student's check would pass
    // even if the screens showed nothing to anyone.
    for (const StoredTable& table : stored)
        EXPECT_TRUE(holdsFirstStudentsOwn(table.shown(*this))) << table.name << ", for the first student";

    change(Change::settingsSignOut);
    for (const StoredTable& table : stored) {
        std::vector<std::string> shown = table.shown(*this);
        EXPECT_FALSE(holdsFirstStudentsOwn(shown)) << table.name << ", for the second student";
    }

    // Signing the first student in again tells hidden rows from deleted ones: they have to be
    // still in the store after two sign-outs.
    create<SettingsViewModel>(app->services)->logoutCommand->execute();
    signIn(first);
    for (const StoredTable& table : stored)
        EXPECT_TRUE(holdsFirstStudentsOwn(table.shown(*this)))
            << table.name << ", for the first student again";
}

// A list the school sends replaces what the store held for the account that asked, and leaves
// another account's as it was.
TEST_F(StoredTableTest, AReplyReplacesTheStoredPeopleOfTheAccountThatAskedOnly) {
    launchSignedIn(first);
    save([this](Context& context) {
        auto classmate = MyClassmateRecord::createEntity(context);
        classmate->myId = first.chatId();
        classmate->name = kFirstStudentsOwn;
        auto teacher = MyTeacherRecord::createEntity(context);
        teacher->myId = first.chatId();
        teacher->name = "周老师";
    });
    change(Change::settingsSignOut);
    // One person serves for both lists, under a name that differs from the first student's rows,
    // so a replaced row can be recognised.
    Value person = Value::Dictionary{{"userId", "30099"}, {"name", "赵六"}};
    server.reply(kClassmatesPath,
                 ScriptedReply::json(Value::Dictionary{{"status", 1}, {"data", Value::Array{person}}}));
    server.reply("/imserver/teacher/getmyteacher.do",
                 ScriptedReply::json(Value::Dictionary{{"status", 1}, {"data", Value::Array{person}}}));

    auto classmates = create<MyClassmatesViewModel>(app->services);
    classmates->requestDataCommand->execute(Value());
    auto teachers = create<MyTeachersViewModel>(app->services);
    // The teachers' list loads without a command. Its arrival alone isn't enough, as the
    // classmates' reply and the saves may still be under way, so the next wait drains the rest.
    runUntil([&] { return teachers->teachers.get().has_value(); });
    runUntil([] { return RunLoop::main().awaitedWorkCount() == 0; });

    // Exactly one row each: none would mean that the reply wiped the first student's list, and two
    // that it was filed under her account.
    EXPECT_EQ(MyClassmateRecord::countOf(first.chatId()), 1u);
    EXPECT_EQ(MyTeacherRecord::countOf(first.chatId()), 1u);
    auto secondsClassmates = MyClassmateRecord::findAllOf(second.chatId());
    ASSERT_EQ(secondsClassmates.size(), 1u);
    EXPECT_EQ(secondsClassmates.front()->name, "赵六");
    auto secondsTeachers = MyTeacherRecord::findAllOf(second.chatId());
    ASSERT_EQ(secondsTeachers.size(), 1u);
    EXPECT_EQ(secondsTeachers.front()->name, "赵六");
}

// The conversations the chat opened for the first student close when the second signs in, though the
// second's chat never connects.
TEST_F(AccountChangeTest, AnotherSignInClosesTheChatsConversationsWhetherOrNotItsChatConnects) {
    launchSignedIn(first);
    ChatIncomingMessage message;
    message.targetId = kTeacher;
    message.senderUserId = kTeacher;
    message.objectName = "RC:TxtMsg";
    message.bytes = R"({"content":"明天见"})";
    ChatClient::shared().simulateReceivedMessage(message);
    // A conversation has to exist before the change, or the empty list expected at the end would
    // prove nothing.
    runUntil(
        [] { return !ChatClient::shared().getConversationList({ChatConversationType::Private}).empty(); });
    // Scripted after the first student has connected, so that only the second student's chat is
    // left without a token.
    server.reply("/imserver/student/gettoken.do",
                 ScriptedReply::raw(500, "text/html", "<h1>Internal Server Error</h1>"));

    // The view model is driven directly, because signIn() waits for a chat connection that can't
    // come about here.
    auto login = create<LoginViewModel>(app->services);
    login->username.set(second.loginName);
    login->password.set(second.password);
    login->loginCommand->execute();
    auto askedForTheChatToken = [this] {
        for (const auto& request : server.requests())
            if (request.path == "/imserver/student/gettoken.do") return true;
        return false;
    };
    runUntil(askedForTheChatToken);
    runUntil([] { return RunLoop::main().awaitedWorkCount() == 0; });

    // Shows that the account really has changed, so the empty list belongs to the new session and
    // not to a sign-in that never took place.
    EXPECT_NE(CurrentAccount::userId(), first.chatId());
    EXPECT_TRUE(ChatClient::shared().getConversationList({ChatConversationType::Private}).empty());
}

// Runs once for each way of changing accounts. Only when the same student signs in again must the
// values still be there.
TEST_P(HolderTest, NothingHeldForOneAccountReachesTheNext) {
    const ChangeCase& c = GetParam();
    bool kept = c.change == Change::sameAccountAgain;
    launchSignedIn(first);
    auto held = holders();
    // Everything is filled before anything is checked, so a holder whose filling empties another
    // one would be noticed.
    for (const Holder& holder : held) holder.fill();
    for (const Holder& holder : held) {
        SCOPED_TRACE(holder.name);
        // A holder that was never filled would pass the check after the change without having
        // tested anything, so the test stops here.
        ASSERT_TRUE(holder.holds()) << "filled while the first account is signed in";
    }

    change(c.change);

    for (const Holder& holder : held) EXPECT_EQ(holder.holds(), kept) << holder.name;
}

// The last argument builds the end of the test's name, as in
// Changes/HolderTest.NothingHeldForOneAccountReachesTheNext/SignedOutInTheSettings.
INSTANTIATE_TEST_SUITE_P(
    Changes, HolderTest,
    ::testing::Values(ChangeCase{"SignedOutInTheSettings", Change::settingsSignOut},
                      ChangeCase{"TokenRefusedByTheChatService", Change::tokenRefused},
                      ChangeCase{"SignedInElsewhere", Change::signedInElsewhere},
                      ChangeCase{"AnotherAccountSignsInWithoutASignOut", Change::signInWithoutSignOut},
                      ChangeCase{"TheSameAccountSignsInAgain", Change::sameAccountAgain}),
    [](const auto& info) { return std::string(info.param.name); });

// How the launch's home screen gives way to the sign-in screen: the person signs out, or the
// automatic sign-in is refused.
struct HomeEnd {
    const char* name;
    // Whether the automatic sign-in sends the account's password.
    bool rightPassword;
};

void PrintTo(const HomeEnd& c, std::ostream* os) {
    *os << c.name;
}

// The launch stays out of SetUp() because the password it stores depends on the case.
class HomeEndTest : public AccountChangeTest, public ::testing::WithParamInterface<HomeEnd> {};

// The application keeps the view model of the first screen it makes; the launch's home screen goes
// all the same once its session has ended.
TEST_P(HomeEndTest, NoHomeScreenOutlivesItsSession) {
    const HomeEnd& c = GetParam();
    // With the wrong password the stored session is otherwise complete, so the home screen still
    // opens and goes only when the sign-in is refused. launchSignedIn() would wait in vain in that
    // case.
    launchWithSession(first, c.rightPassword ? first.password : "an old password");
    if (c.rightPassword) {
        runUntil([&] { return signedInAs(first); });
        create<SettingsViewModel>(app->services)->logoutCommand->execute();
    }
    runUntil([&] { return showsSignIn(); });
    // Work still under way may hold the view model, so it has to finish before the pointer is
    // checked.
    runUntil([] { return RunLoop::main().awaitedWorkCount() == 0; });

    // Expires only when the last owner has let go, the application included.
    EXPECT_TRUE(launchedHome.expired());
}

INSTANTIATE_TEST_SUITE_P(Ends, HomeEndTest,
                         ::testing::Values(HomeEnd{"SignedOutInTheSettings", true},
                                           HomeEnd{"AutomaticSignInRefused", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Replies asked for in one session that come once the next has begun: the first student's
// lessons and classmates, held back until the second student is signed in.
TEST_F(AccountChangeTest, WhatArrivesForAnEndedSessionLandsNowhere) {
    HeldReplies held;
    Value lessons = Value::Array{Value::Dictionary{{"Id", "1"},
                                                   {"LessonNo", "1"},
                                                   {"ClassCode", "C1"},
                                                   {"SectBegin", "2016-03-05 08:00:00"},
                                                   {"SectEnd", "2016-03-05 09:00:00"}}};
    server.reply("/Calendar", kLessonCall,
                 held.hold(HeldReplies::byPath(), [lessons](const RecordedRequest&, size_t nth) {
                     // Requests are counted from 1. Only the first one, from the first student,
                     // gets a lesson, so a marked day at the end could come from no other reply.
                     return ScriptedReply::json(Value::Dictionary{
                         {"State", 1}, {"Data", nth == 1 ? lessons : Value(Value::Array{})}});
                 }));
    server.reply(
        kClassmatesPath, "", held.hold(HeldReplies::byPath(), [](const RecordedRequest&, size_t nth) {
            // The two names tell whose reply a stored row came from: the first student's request
            // gets one, later requests the other.
            Value classmate = Value::Dictionary{{"userId", nth == 1 ? "30011" : "30012"},
                                                {"name", nth == 1 ? "甲同学" : "乙同学"}};
            return ScriptedReply::json(Value::Dictionary{{"status", 1}, {"data", Value::Array{classmate}}});
        }));
    // The second student's own replies come as soon as she asks.
    held.letGo("/Calendar", 2);
    // Number 2 is released before it has been asked for, while number 1 stays held until its own
    // call below.
    held.letGo(kClassmatesPath, 2);
    launchSignedIn(first);
    // Both requests must be out before the sign-out. Otherwise the second student's could become
    // number 1 and be held in their place.
    runUntil([&] { return held.arrived("/Calendar") == 1 && held.arrived(kClassmatesPath) == 1; });

    change(Change::settingsSignOut);
    // Only now, with the second student signed in, do the first student's replies leave the
    // server.
    held.letGo("/Calendar", 1);
    held.letGo(kClassmatesPath, 1);
    runUntil([] { return RunLoop::main().awaitedWorkCount() == 0; });

    EXPECT_TRUE(CalendarManage::sharedManager().datesToMarkArray().empty());
    // Looks for the name under any owner, so a late row would be found whichever account it was
    // filed under.
    EXPECT_EQ(MyClassmateRecord::countOfEntitiesWithPredicate(
                  Predicate::predicateWithFormat("name = %@", "甲同学")),
              0u);
}

// The launch's automatic sign-in of the first student answers only once she has signed out and the
// second student has signed in: it writes nothing, and the second student stays signed in.
TEST_F(AccountChangeTest, AnAutomaticSignInAnsweredAfterItsSessionEndedLeavesTheNextOne) {
    HeldReplies held;
    server.reply(SchoolScript::userPath, "GetUserTypeByUserId",
                 held.hold(HeldReplies::byPath(), [this](const RecordedRequest& request, size_t) {
                     // The answer goes by the user id in the request and not by its number, so a
                     // student gets her own data in whatever order the requests come.
                     const SchoolStudent& student =
                         request.field("userid") == first.userId() ? first : second;
                     return ScriptedReply::json(Value::Dictionary{{"State", 1}, {"Data", student.userType}});
                 }));
    held.letGo(SchoolScript::userPath, 2);
    // Doesn't wait for the sign-in to succeed, which it can't do while its reply is held.
    launchWithSession(first, first.password);
    // Makes sure that the held request is the automatic sign-in's; the second student's sign-in
    // then becomes number 2, already released above.
    runUntil([&] { return held.arrived(SchoolScript::userPath) == 1; });

    change(Change::settingsSignOut);
    held.letGo(SchoolScript::userPath, 1);
    runUntil([] { return RunLoop::main().awaitedWorkCount() == 0; });

    EXPECT_TRUE(signedInAs(second));
    // The late reply must not touch the keychain either, since the next launch would start from
    // the token and login name stored there.
    EXPECT_EQ(SessionKeychain::accessToken(), second.account["AccessToken"].string());
    EXPECT_EQ(SessionKeychain::rawLogin(), second.loginName);
}
