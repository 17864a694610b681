/*
 * Checks that an answer or a save that ends after its session has changed nothing on the device or
 * on the screen, and that the same answer does land while the session lasts. Eight requests are
 * each run with three endings: the reply is held back, the session is ended or left alone, and the
 * reply is let go. The device's whole state is captured just before and after that and compared.
 * The run loop's count of awaited work tells when everything but the held work has finished, so
 * the order of these steps must stay.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Models/CurrentAccount.h"
#include "Models/RequestModels.h"
#include "Platform/CoreData/CoreDataStack.h"
#include "Platform/Foundation/Json.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UIKit/SystemAlert.h"
#include "Platform/UIKit/UIWindow.h"
#include "SignInSupport.h"
#include "Utils/KAVOHudUtils.h"
#include "View-Models/Bind/BindStudentCodeViewModel.h"
#include "View-Models/ClassSignUp/ClassSignUpViewModel.h"
#include "View-Models/Feedback/FeedbackViewModel.h"
#include "View-Models/Login/LoginViewModel.h"
#include "View-Models/MyClassmates/MyClassmatesViewModel.h"
#include "View-Models/MyInfo/MyInfoViewModel.h"
#include "View-Models/MyTeachers/MyTeachersViewModel.h"
#include "View-Models/Settings/SettingsViewModel.h"
#include "View-Models/Shared/ItemComments.h"
#include "demo-school/SchoolScript.h"
#include "support/HeldReplies.h"
#include "support/ShellFixture.h"

namespace late_answers {

// State 1 is a success and State 0 a refusal, whose error text is what a person would be told.
ScriptedReply courseReply(int state, const Value& data, const char* error = "") {
    return ScriptedReply::json(Value::Dictionary{{"State", state}, {"Error", error}, {"Data", data}});
}

ScriptedReply imReply(const Value& data) {
    return ScriptedReply::json(Value::Dictionary{{"status", 1}, {"message", "成功"}, {"data", data}});
}

// What a screen's subscription is handed is what it shows.
void tell(Signal<Value> signal, std::vector<std::string>& told) {
    // The list is captured by reference, so it has to outlive the subscription. An error is noted
    // as well, since a late failure shown to someone would be as wrong as a late result.
    signal.subscribe({.next = [&told](const Value& value) { told.push_back(toJsonString(value)); },
                      .error = [&told](const Error&) { told.push_back("error"); }});
}

// A request a screen makes for the signed-in account, and the school's answer to it.
struct Request {
    const char* name;
    const char* path;
    // The course service's method; empty for the IM server.
    const char* operation;
    // Has to leave a trace when it lands, because the signed-in case expects the device to change.
    // The favourite, praise and comment entries are therefore refusals with a text of their own.
    ScriptedReply answer;
    // Asks as the screen does. What it returns stays alive until the answer, as a screen that
    // still held it would.
    std::function<std::shared_ptr<void>(const KAVOViewModelServicesPtr&, std::vector<std::string>& told)> ask;
};

// The list is made afresh on each call, and a test case stores just a position in it. The test,
// the case names and the suite's range all call this, so the order must be the same each time.
std::vector<Request> requests() {
    return {
        {"binding", "/User", "BindStudentCodeByStudentName", courseReply(1, Value()),
         [](const KAVOViewModelServicesPtr& services, std::vector<std::string>&) {
             // Adds nothing to the told list; a binding that lands shows in the stored row and in
             // the page presented.
             auto binding = create<BindStudentCodeViewModel>(services);
             binding->studentCode.set("S2016101");
             binding->idNumber.set("王小卡");
             binding->bindCommand->execute();
             return std::shared_ptr<void>(binding);
         }},
        {"feedback", "/Index", "AddFeedBack", courseReply(1, Value()),
         [](const KAVOViewModelServicesPtr& services, std::vector<std::string>& told) {
             auto feedback = create<FeedbackViewModel>(services);
             feedback->inputString.set("老师讲得很好");
             tell(feedback->sendFeedBack(), told);
             return std::shared_ptr<void>(feedback);
         }},
        {"favourite", "/Index", "AddFileStore", courseReply(0, Value(), "已经收藏过了"),
         [](const KAVOViewModelServicesPtr& services, std::vector<std::string>& told) {
             auto item = create<KAVOViewModel>(services);
             auto model = std::make_shared<CollectRequestModel>();
             model->code = "C1";
             model->from = "class";
             model->fileId = "7";
             model->fileType = "1";
             model->method = 1;
             tell(item->collectSignal(model), told);
             return std::shared_ptr<void>(item);
         }},
        {"praise", "/Index", "AddPraise", courseReply(0, Value(), "已经赞过了"),
         [](const KAVOViewModelServicesPtr& services, std::vector<std::string>& told) {
             auto item = create<KAVOViewModel>(services);
             auto model = std::make_shared<PraiseRequestModel>();
             model->sourceid = "7";
             model->sourcefiletype = "1";
             model->attribute = "class";
             model->method = 1;
             tell(item->clickSignal(model), told);
             return std::shared_ptr<void>(item);
         }},
        {"comment", "/Index", "AddComment", courseReply(0, Value(), "评论过于频繁"),
         [](const KAVOViewModelServicesPtr&, std::vector<std::string>& told) {
             auto request = signedInComment("讲得真清楚", "0");
             request->sourceId = "7";
             request->sourceType = "1";
             request->attribute = "class";
             // The callback and the signal both write to the same list, so either way of reporting
             // back counts.
             tell(postComment(request, [&told] { told.push_back("posted"); }), told);
             return std::shared_ptr<void>(request);
         }},
        {"class lookup", "/Class", "GetClassDetailByClassCode",
         courseReply(1, Value::Dictionary{{"ClassCode", "C1702"}, {"ClassName", "高一数学"}}),
         [](const KAVOViewModelServicesPtr& services, std::vector<std::string>&) {
             auto cart = create<ClassSignUpViewModel>(services);
             cart->requestCommand->execute("C1702");
             return std::shared_ptr<void>(cart);
         }},
        {"classmate list", "/imserver/student/getmyclassmate.do", "",
         imReply(Value::Array{Value::Dictionary{{"userId", "30011"}, {"name", "陈一鸣"}}}),
         [](const KAVOViewModelServicesPtr& services, std::vector<std::string>&) {
             auto classmates = create<MyClassmatesViewModel>(services);
             classmates->requestDataCommand->execute();
             return std::shared_ptr<void>(classmates);
         }},
        {"teacher list", "/imserver/teacher/getmyteacher.do", "",
         imReply(Value::Array{Value::Dictionary{{"userId", "40011"}, {"name", "周老师"}}}),
         [](const KAVOViewModelServicesPtr& services, std::vector<std::string>&) {
             // Making the view model is enough to send the request; no command has to be run.
             return std::shared_ptr<void>(create<MyTeachersViewModel>(services));
         }},
    };
}

// What ends the session the request was made in, if anything.
enum class Ending { none, signOut, otherSignIn };

// Every row of every table of the store, as text.
std::string storeRows() {
    sqlite3* db = nullptr;
    std::string rows;
    if (sqlite3_open_v2(CoreDataStack::storePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it has to be closed all
        // the same; closing null does nothing.
        sqlite3_close(db);
        return "no store";
    }
    std::vector<std::string> tables;
    sqlite3_exec(
        db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name",
        [](void* names, int, char** values, char**) {
            static_cast<std::vector<std::string>*>(names)->push_back(values[0] ? values[0] : "");
            // A result other than 0 would make sqlite3_exec stop after this row.
            return 0;
        },
        &tables, nullptr);
    for (const std::string& table : tables) {
        rows += table + ":\n";
        // Ordering by rowid makes equal stores give equal texts, as SQL promises no order
        // otherwise.
        sqlite3_exec(
            db, ("SELECT * FROM \"" + table + "\" ORDER BY rowid").c_str(),
            [](void* text, int count, char** values, char**) {
                auto& out = *static_cast<std::string*>(text);
                // A null column is written as the word null and each value ends in a bar, so a row
                // of 1 and null becomes "1|null|".
                for (int i = 0; i < count; ++i) out += std::string(values[i] ? values[i] : "null") + "|";
                out += "\n";
                return 0;
            },
            &rows, nullptr);
    }
    sqlite3_close(db);
    return rows;
}

// What the device holds and what a person sees.
struct Device {
    std::string store;
    SessionSnapshot keychain;
    std::string settings;
    std::vector<std::string> screens;
    // The text of the message on screen, empty when there is none.
    std::string message;
    size_t alerts;
    // What the screen's subscription was handed, in order of arrival.
    std::vector<std::string> told;

    // The default comparison takes in every member, so a field added here is compared without
    // further work.
    bool operator==(const Device&) const = default;
};

// Used by GoogleTest when two states differ. The store comes last because it is the longest part.
void PrintTo(const Device& d, std::ostream* os) {
    *os << "{screens";
    for (const auto& screen : d.screens) *os << " " << screen;
    *os << ", message \"" << d.message << "\", alerts " << d.alerts << ", told";
    for (const auto& text : d.told) *os << " " << text;
    *os << ", keychain ";
    PrintTo(d.keychain, os);
    *os << ", settings " << d.settings << ", store\n" << d.store << "}";
}

using Case = std::tuple<size_t, Ending>;

class LateAnswerTest : public ShellFixture, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // Both students are known to the school from the start, so a test can sign in either one.
        school.enrol(first);
        school.enrol(second);
    }

    void signIn(const SchoolStudent& student) { signInThroughTheForm(*app, student); }

    // Waits until exactly this many pieces of awaited work are left: 0 when everything has
    // finished, 1 when one reply is held back.
    void settle(size_t held) {
        runUntil([held] { return RunLoop::main().awaitedWorkCount() == held; });
    }

    Device device(const std::vector<std::string>& told) const {
        std::vector<std::string> screens;
        auto root = app->window->rootViewController();
        screens = screenClasses(root);
        // A presented page may present another, so the chain is followed to its end and each page
        // is listed in turn.
        for (auto shown = root->presentedViewController(); shown; shown = shown->presentedViewController())
            screens.push_back("presented " + shown->className());
        return {storeRows(),
                SessionSnapshot::now(),
                toJsonString(UserDefaults::standard().dictionaryRepresentation()),
                screens,
                KAVOHudUtils::shareInstance().msgHUD ? KAVOHudUtils::shareInstance().msgHUD->detailsLabelText
                                                     : "",
                SystemAlert::shownAlerts().size(),
                told};
    }

    SchoolScript school{server};
    SchoolStudent first = SchoolScript::signedInStudent();
    SchoolStudent second = SchoolScript::otherStudent();
    std::shared_ptr<AppDelegate> app;
    // Declared after the server, so that it lets every reply go before the server stops.
    HeldReplies held;
};

}  // namespace late_answers

namespace late_answers {

// A request made for the first student, answered once she has signed out or the second student
// has signed in, writes nothing and shows nothing; answered while she is still signed in, it lands.
TEST_P(LateAnswerTest, AnAnswerForAnEndedSessionWritesNothingAndShowsNothing) {
    // The test's parameter holds the position, and the request is built here, in the running test.
    const auto [row, ending] = GetParam();
    const Request request = requests()[row];
    SCOPED_TRACE(request.name);
    // Only the screen's own request waits; whatever else asks the same is answered at once.
    auto asking = std::make_shared<std::atomic<bool>>(false);
    const std::string asked = "asked";
    // One route serves two keys. A request counts under its path until asking is set, and under
    // "asked" from then on, so the app's own earlier requests can be told from the screen's.
    server.reply(request.path, request.operation,
                 held.hold([asking, asked](const RecordedRequest& r) { return *asking ? asked : r.path; },
                           [answer = request.answer](const RecordedRequest&, size_t) { return answer; }));
    // Lets up to 16 requests under the path go in advance, and numbers 2 to 16 under "asked".
    // Number 1 under "asked" is left out: that is the screen's request, and it stays held until
    // the session has ended.
    for (size_t nth = 1; nth <= 16; ++nth) {
        held.letGo(request.path, nth);
        if (nth > 1) held.letGo(asked, nth);
    }
    markGuideSeen();
    app = launch();
    signIn(first);
    // Requests from the launch and the sign-in have to be finished before asking is set, or one of
    // them could be taken for the screen's.
    settle(0);

    std::vector<std::string> told;
    *asking = true;
    // Kept to the end of the test, so the answer meets a living view model. Otherwise nothing
    // might happen merely because no one was left to receive it.
    auto screen = request.ask(app->services, told);
    runUntil([&] { return held.arrived(asked) == 1; });
    switch (ending) {
        case Ending::none:
            break;
        case Ending::signOut:
            create<SettingsViewModel>(app->services)->logoutCommand->execute();
            break;
        case Ending::otherSignIn:
            // The second student signs in with no sign-out in between, so the session is replaced
            // and not just ended.
            signIn(second);
            break;
    }
    // One piece of work stays open, the held reply; the sign-out or the second sign-in has
    // finished by then.
    settle(1);
    // Removes a message left by the steps so far, so that one seen afterwards can come only from
    // the answer. The state is captured after this for the same reason.
    KAVOHudUtils::shareInstance().reset();
    const Device before = device(told);

    held.letGo(asked, 1);
    settle(0);

    if (ending == Ending::none) {
        // This case gives the others their weight: if the answer changed nothing even now, finding
        // no change after the session's end would prove nothing.
        EXPECT_NE(device(told), before) << "the answer lands while its session stands";
    } else {
        EXPECT_EQ(device(told), before);
    }
}

// The app's version is no account's: the offer to update, answered once a student has signed in,
// still shows.
TEST_F(LateAnswerTest, TheVersionCheckAnsweredAfterASignInStillOffersTheUpdate) {
    const std::string versionPath = "/imserver/appversion/getversion.do";
    // All requests to this path are held under one key, so the check made at launch is still open
    // when the student signs in.
    server.reply(versionPath, "", held.hold(HeldReplies::byPath(), [](const RecordedRequest&, size_t) {
        return imReply(Value::Array{Value::Dictionary{{"status", 1},
                                                      {"buildCode", 50},
                                                      {"url", "http://127.0.0.1/kavo/student.ipa"},
                                                      {"updateType", 1},
                                                      {"description", "修复了一些问题"}}});
    }));
    markGuideSeen();
    app = launch();
    runUntil([&] { return held.arrived(versionPath) == 1; });
    // Signing in changes the session between question and answer, which would stop a reply that
    // belongs to an account.
    signIn(first);

    held.letGo(versionPath);
    runUntil([] { return SystemAlert::topAlert() != nullptr; });
    EXPECT_EQ(SystemAlert::topAlert()->title(), "版本更新");
}

// A save for the signed-in student that ends after her session did tells whoever is signed in by
// then nothing: no change of account is announced, and no one is signed in again.
TEST_F(LateAnswerTest, ASaveThatEndsAfterItsSessionTellsNoOneOfIt) {
    struct Save {
        const char* name;
        // Asks for the save as the screen does.
        std::function<void(const KAVOViewModelServicesPtr&)> start;
        // Whether the save has been asked for, by what the window shows.
        std::function<bool(const std::shared_ptr<UIViewController>& root)> asked;
    };
    // The binding waits for its success page. The portrait save shows nothing, so its check is
    // true from the start.
    const Save saves[] = {
        {"binding",
         [](const KAVOViewModelServicesPtr& services) {
             auto binding = create<BindStudentCodeViewModel>(services);
             binding->studentCode.set("S2016101");
             binding->idNumber.set("王小卡");
             binding->bindCommand->execute();
         },
         [](const std::shared_ptr<UIViewController>& root) {
             auto shown = root->presentedViewController();
             return shown &&
                    screenClasses(shown) == std::vector<std::string>{"BindStudentCodeSuccessViewController"};
         }},
        {"portrait",
         [](const KAVOViewModelServicesPtr&) { MyInfoViewModel::savePortraitUrl("http://127.0.0.1/p.png"); },
         [](const std::shared_ptr<UIViewController>&) { return true; }},
    };
    server.reply("/User", "BindStudentCodeByStudentName", courseReply(1, Value()));
    markGuideSeen();
    app = launch();
    for (const Save& save : saves) {
        SCOPED_TRACE(save.name);
        signIn(first);
        settle(0);
        // The store's saves wait behind this one until the session has ended.
        std::promise<void> release;
        // This block keeps the store busy until release is set, while the main loop runs on. The
        // shared future lets the lambda be copied.
        CoreDataStack::saveWithBlock([saving = release.get_future().share()](Context&) { saving.wait(); });
        save.start(app->services);
        // The success page appears while the store is still blocked, so it shows that the binding
        // was answered, not that it was saved.
        runUntil([&] { return save.asked(app->window->rootViewController()); });
        create<SettingsViewModel>(app->services)->logoutCommand->execute();
        // Two pieces of work are still open, because the store has not been released. Waiting for
        // 0 here could not succeed.
        settle(2);

        int announced = 0;
        // Observing starts after the sign-out has settled, so the announcements of signing in and
        // out are not counted.
        auto observer = CurrentAccount::observe([&announced] { ++announced; });
        // Taken just before the release, so that a request sent because of the save would raise
        // the count.
        const size_t asked = server.requestCount();
        release.set_value();
        // Both checks below expect that nothing happened, so all the work has to be finished
        // first.
        settle(0);
        EXPECT_EQ(announced, 0);
        EXPECT_EQ(server.requestCount(), asked) << "no one is signed in again";
    }
}

// GoogleTest takes letters, digits and underscores in a case name, so spaces are replaced: the
// class lookup after a sign-out becomes class_lookup_AfterSignOut.
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name = requests()[std::get<0>(info.param)].name;
    for (char& c : name)
        if (c == ' ') c = '_';
    // Read by the number of the Ending, so the order has to match the enum's.
    const char* endings[] = {"WhileSignedIn", "AfterSignOut", "AfterAnotherSignIn"};
    return name + "_" + endings[static_cast<int>(std::get<1>(info.param))];
}

// Eight requests times three endings make 24 tests. The range follows the length of the list, so a
// request added there is covered without a change here.
INSTANTIATE_TEST_SUITE_P(Requests, LateAnswerTest,
                         ::testing::Combine(::testing::Range<size_t>(0, requests().size()),
                                            ::testing::Values(Ending::none, Ending::signOut,
                                                              Ending::otherSignIn)),
                         caseName);

}  // namespace late_answers
