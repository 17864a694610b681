/*
 * Brings list screens to a state without rows and checks what stands in the rows' place: the
 * empty-data view with its look, the list's own notice, or, after a failed load, a message instead
 * of any claim that the list is empty. Each case pairs a lambda that makes the list with one that
 * drives it until its loads have ended. The loops clear the recorded requests, make the list the
 * only screen in the navigation, wait for it to appear, drive it, and give the run loop one more
 * turn before looking. That order matters, because the drives judge progress by recorded requests
 * and by whether a command is executing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Controllers/Chat/CommunicateDetailViewController.h"
#include "Controllers/ClassSignUp/MyTeacherClassTabViewController.h"
#include "Controllers/ClassSignUp/MyTeacherListViewController.h"
#include "Controllers/ClassSignUp/QueryClassResultViewController.h"
#include "Controllers/Data/DataListViewController.h"
#include "Controllers/Movie/MovieListViewController.h"
#include "Controllers/MyClass/MyClassListViewControllers.h"
#include "Controllers/MyClassmates/MyClassmatesViewController.h"
#include "Controllers/MyCollection/MyCollectionViewController.h"
#include "Controllers/MyTeachers/MyTeachersViewController.h"
#include "Controllers/Subscribe/MySubscribeViewController.h"
#include "Controllers/Subscribe/SearchSubscribeViewController.h"
#include "Controllers/Testing/TestingViewController.h"
#include "Platform/ListViews/EmptyDataSet.h"
#include "Platform/UIKit/ScreenInspector.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Utils/KAVOHudUtils.h"
#include "View-Models/MovieListFixture.h"
#include "demo-school/DemoSchoolReplies.h"
#include "demo-school/SchoolServices.h"

namespace {

// List screens of a signed-in student in the app's navigation, each left without rows.
class ListEmptyStatesTest : public MovieListFixture {
protected:
    void SetUp() override {
        MovieListFixture::SetUp();
        // The video list asks with a different operation once it is searched, so an empty page is
        // scripted for the opening load and another for the search.
        answerVideoPages({Value::Array{}});
        answerVideoPages({Value::Array{}}, kVideoPlain);
        server.reply("/Class", "GetClassListFilterByTeacherCode", DemoSchoolReplies::course(Value::Array{}));
        server.reply("/Class", "GetWTFClassList", DemoSchoolReplies::course(Value::Array{}));
        server.reply("/imserver/teacher/getmyteacher.do", DemoSchoolReplies::im(Value::Array{}));
        server.reply("/Subscrib", "GetSubscribtionListByFuzzyQuery",
                     DemoSchoolReplies::course(Value::Array{}));
        server.reply("/Subscrib", "GetSubscribtionListByUserId", DemoSchoolReplies::course(Value::Array{}));
        // Installed after the replies are scripted, so a request made while the app starts already
        // meets them.
        app = installDelegate(nullptr);
    }

    // Reads the command's state at this moment: take(1) ends the subscription with the first
    // value, and the answer stays false if no value arrives during the call. The waits call it
    // again on each check, so they follow the command as it changes.
    static bool executing(Command& command) {
        bool value = false;
        command.executing().take(1).subscribeNext([&](bool executing) { value = executing; });
        return value;
    }

    // Kept for the whole test, since the case lambdas reach the services through it and the loops
    // reach the navigation stack.
    std::shared_ptr<AppDelegate> app;
};

// How the empty-data view looks; a font size of 0 leaves the label's own font.
struct EmptyLook {
    std::string title;
    // The image's name; when it is empty, the image view is expected to be hidden as well.
    std::string image;
    CGFloat fontSize;
    UIColor background;
    // How far the title's centre lies from the middle of the table, negative being higher up. In a
    // table 568 high, -88 puts the centre at 284 - 88 = 196.
    CGFloat offset;
};

// A missing image gives an empty name, so a look without an image can be compared like the others.
std::string emptyImageName(const UIImagePtr& image) {
    return image ? image->name() : "";
}

const UIColor kEmptyListGrey = UIColor::colorWithRed(0.94, 0.94, 0.96, 1);
// Its title serves twice: as the text a plain empty list shows, and as the text that must be
// absent where a list shows its own notice.
const EmptyLook kPlainNoData{"No Data", "", 0, UIColor::clearColor(), 0};

}  // namespace

// The video list shows both outcomes. As it opens without rows its own notice is expected, so the
// empty-data view must be there but hidden; after a search without a match the same view must show
// the plain look.
TEST_F(ListEmptyStatesTest, EveryListWithoutRowsShowsItsEmptyStateOrGivesWayToItsOwnNotice) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<KAVOTableViewController>()> make;
        // Runs once the list is shown: a person's action, then until its loads have ended.
        std::function<void(KAVOTableViewController&)> drive;
        // None: the list's own notice shows instead.
        std::optional<EmptyLook> look;
    };
    // Made ahead of the table because a case lambda holds it by reference and reads it only when
    // the loop makes the list.
    auto teacher = Value(JsonModel::modelOfClass<MyTeacher>(
        Value::Dictionary{{"name", "李老师"}, {"code", "T1001"}, {"schoolId", 1}}));
    // Takes a function that finds the command, not the command itself, because no list exists yet
    // when the table is built. The inner lambda copies that function, since the parameter is gone
    // by the time the loop calls it.
    auto untilLoaded = [this](std::function<std::shared_ptr<Command>(KAVOTableViewController&)> command) {
        return [this, command](KAVOTableViewController& list) {
            // A command that has not started also counts as finished here, so this fits only lists
            // that have begun loading by the time they have appeared.
            runUntil([&] { return !executing(*command(list)); });
        };
    };
    // The video list asks on a later turn, by its header's refresh or by a search.
    auto videosLoaded = [this](const char* operation) {
        return [this, operation](KAVOTableViewController& list) {
            auto command = static_cast<MovieListViewController&>(list).movieViewModel()->requestDataCommand;
            // Both halves are needed. Before the request is sent the command is idle, and waiting
            // on that alone would end before the load had begun.
            runUntil([&] { return !requestsOf(operation).empty() && !executing(*command); });
        };
    };
    const Case cases[] = {
        {"video list before any search",
         [&] { return std::make_shared<MovieListViewController>(create<MovieViewModel>(app->services)); },
         videosLoaded(kVideoStamped), std::nullopt},
        {"video search without a match",
         [&] { return std::make_shared<MovieListViewController>(create<MovieViewModel>(app->services)); },
         [&](KAVOTableViewController& list) {
             videosLoaded(kVideoStamped)(list);
             // The search starts only after the opening load has ended. The second wait looks for
             // the search's own operation, so the opening request cannot satisfy it.
             static_cast<MovieListViewController&>(list).search("没有的视频");
             videosLoaded(kVideoPlain)(list);
         },
         kPlainNoData},
        {"my channels, none followed",
         [&] {
             return std::make_shared<MySubscribeViewController>(create<MySubscribeViewModel>(app->services));
         },
         [this](KAVOTableViewController& list) {
             auto command =
                 static_cast<MySubscribeViewController&>(list).mySubscribeViewModel()->requestDataCommand;
             // Waits for the request as well as for the idle command, so a list that has not asked
             // yet is not taken for a loaded one.
             runUntil(
                 [&] { return !requestsOf("GetSubscribtionListByUserId").empty() && !executing(*command); });
         },
         std::nullopt},
        {"channel search without a match",
         [&] {
             return std::make_shared<SearchSubscribeViewController>(create<SearchViewModel>(app->services));
         },
         untilLoaded([](KAVOTableViewController& list) {
             return std::static_pointer_cast<SearchViewModel>(list.viewModel())->requestDataCommand;
         }),
         kPlainNoData},
        {"teacher picker",
         [&] {
             return std::make_shared<MyTeacherListViewController>(
                 create<MyTeacherListViewModel>(app->services));
         },
         untilLoaded([](KAVOTableViewController& list) {
             return std::static_pointer_cast<MyTeacherListViewModel>(list.viewModel())->requestDataCommand;
         }),
         EmptyLook{"", "", 0, kEmptyListGrey, -88}},
        {"teacher's classes not started",
         [&] {
             return std::make_shared<MyTeacherNoClassViewController>(
                 create<MyTeacherNoClassViewModel>(app->services, teacher));
         },
         untilLoaded([](KAVOTableViewController& list) {
             return std::static_pointer_cast<MyTeacherClassTabViewModel>(list.viewModel())
                 ->requestDataCommand;
         }),
         EmptyLook{"暂无班级", "nodata_chat", 18, kEmptyListGrey, -88}},
        {"timetable search result",
         [&] {
             auto model = create<QueryClassResultViewModel>(app->services);
             // The query is set before the controller gets the model, so that the load finds it.
             model->queryParams = Value::Dictionary{{"time", "3"}, {"grade", "高一"}, {"campus", "AP"}};
             return std::make_shared<QueryClassResultViewController>(model);
         },
         untilLoaded([](KAVOTableViewController& list) {
             return std::static_pointer_cast<QueryClassResultViewModel>(list.viewModel())->requestDataCommand;
         }),
         EmptyLook{"暂无可选课程，换个校区试试？", "nodata_chat", 18, kEmptyListGrey, -88}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The waits look for a recorded request. Without this, the opening request of the first
        // video case would end the second video case's wait too early.
        server.clearRequests();
        auto list = c.make();
        auto navigation = app->navigationControllerStack->topNavigationController();
        // Replaces the whole stack, so the list of the case before is gone and the screen searches
        // below cannot find its text.
        navigation->setViewControllers({list}, false);
        runUntil([&] { return list->appearanceState() == UIViewController::AppearanceState::Appeared; });
        c.drive(*list);
        // The list reloads and asks the empty-data view again on a later turn.
        RunLoop::main().runOnce();
        auto table = list->tableView();
        // The precondition for everything that follows: with a row present, the look of the
        // empty-data view would say nothing.
        ASSERT_EQ(rowCount(list->viewModel()->dataSource.get()), 0);
        auto empty = EmptyDataSetView::emptyDataSetView(*table);
        ASSERT_TRUE(empty) << "the base list attaches its empty-data view";
        if (!c.look) {
            EXPECT_TRUE(empty->isHidden()) << "the list's own notice shows instead";
            // A hidden view is not enough; the plain text must not come from anywhere else on the
            // screen either.
            EXPECT_FALSE(ScreenInspector::findViewWithText(kPlainNoData.title));
            continue;
        }
        const EmptyLook& look = *c.look;
        EXPECT_FALSE(empty->isHidden());
        EXPECT_EQ(empty->titleLabel()->text(), look.title);
        // Only a look with a title can be searched for on the screen. The label's text has been
        // compared above in either case.
        if (!look.title.empty()) {
            EXPECT_TRUE(ScreenInspector::findViewWithText(look.title)) << "seen on the screen";
        }
        EXPECT_EQ(emptyImageName(empty->imageView()->image()), look.image);
        // Ties visibility to the name: an image view without an image has to be hidden, not merely
        // blank.
        EXPECT_EQ(empty->imageView()->isHidden(), look.image.empty());
        if (look.fontSize > 0) {
            EXPECT_EQ(empty->titleLabel()->font().pointSize(), look.fontSize);
        }
        EXPECT_EQ(empty->backgroundColor(), look.background);
        // The title's centre is compared with half the table's height plus the offset, so the
        // expected place follows the table's size instead of being a fixed coordinate.
        EXPECT_EQ(CGRectGetMidY(empty->titleLabel()->frame()), table->bounds().size.height / 2 + look.offset);
        // The table has to stay scrollable while the empty-data view covers it, or a person could
        // not pull the list down.
        EXPECT_TRUE(table->isScrollEnabled());
    }
}

// A load that came to nothing is told by its own words: no list then says it has no rows, and
// what it showed before stays. Each still says so when the school answers without rows.
TEST_F(ListEmptyStatesTest, AFailedLoadIsNeverToldAsAnEmptyList) {
    // A failure on the server's side whose body is a web page, so neither the status nor the
    // content can pass for an answer with an empty list.
    const ScriptedReply down = ScriptedReply::raw(500, "text/html", "<h1>Internal Server Error</h1>");
    const ScriptedReply noRows = DemoSchoolReplies::course(Value::Array{});
    auto teacher = Value(JsonModel::modelOfClass<MyTeacher>(
        Value::Dictionary{{"name", "李老师"}, {"code", "T1001"}, {"schoolId", 1}}));
    struct Case {
        const char* name;
        // Where the list asks, and the reply without rows there.
        const char* path;
        // Together with the path this selects the reply to script, and the recorded request must
        // match both, so a wrong entry shows up as a list that never asked.
        const char* operation;
        ScriptedReply empty;
        std::function<std::shared_ptr<KAVOTableViewController>()> make;
        // Runs once the list is shown: a person's action, then until its loads have ended.
        std::function<void(KAVOTableViewController&)> drive;
        // What the list says when it has no rows; whether an answer without rows shows it.
        const char* emptyText;
        // False means that the text must be absent even after a successful answer without rows,
        // not that the text goes unchecked.
        bool emptyAnswerShows;
        // The message a failure shows; none when the list shows none of its own.
        const char* failureWords;
    };
    // Lets a load that is already under way finish, searches, then waits for the search's own
    // request and its end. The command is looked up anew on each check, and the generic parameter
    // takes each case's lambda in its own type.
    auto searched = [this](const char* operation, auto command) {
        return [this, operation, command](KAVOTableViewController& list) {
            // The cast is unchecked, so this drive may be used only with lists derived from
            // FilteredListViewController.
            auto& filtered = static_cast<FilteredListViewController&>(list);
            runUntil([&] { return !executing(*command(list)); });
            filtered.search("函数");
            runUntil([&] { return !requestsOf(operation).empty() && !executing(*command(list)); });
        };
    };
    auto untilLoaded = [this](std::function<std::shared_ptr<Command>(KAVOTableViewController&)> command) {
        return [this, command](KAVOTableViewController& list) {
            runUntil([&] { return !executing(*command(list)); });
        };
    };
    // A list that asks as it opens, or on a later turn by its header's refresh.
    auto opened = [this](const char* operation,
                         std::function<std::shared_ptr<Command>(KAVOTableViewController&)> command) {
        return [this, operation, command](KAVOTableViewController& list) {
            runUntil([&] { return !requestsOf(operation).empty() && !executing(*command(list)); });
        };
    };
    // What an unfiltered list with nothing kept shows for an answer without rows.
    const char* const invitation = "订阅后，这里会有更多内容";
    // Named once because the tests case needs it twice, for the scripted reply and for the wait,
    // and the two must agree.
    const char* const examsStamped = "GetExamListByStudentFromClassAndSubscriptionWithTimeStamp";
    const Case cases[] = {
        {"resources as they open, nothing kept", "/Index", kStamped, noRows,
         [&] { return std::make_shared<DataListViewController>(create<DataViewModel>(app->services)); },
         opened(kStamped,
                [](KAVOTableViewController& list) {
                    return static_cast<DataListViewController&>(list).dataViewModel()->requestDataCommand;
                }),
         invitation, true, "网络请求失败"},
        {"videos as they open, nothing kept", "/Index", kVideoStamped, noRows,
         [&] { return std::make_shared<MovieListViewController>(create<MovieViewModel>(app->services)); },
         opened(kVideoStamped,
                [](KAVOTableViewController& list) {
                    return static_cast<MovieListViewController&>(list).movieViewModel()->requestDataCommand;
                }),
         invitation, true, "网络连接失败"},
        {"tests as they open, nothing kept", "/Index", examsStamped, noRows,
         [&] { return std::make_shared<TestingViewController>(create<TestingViewModel>(app->services)); },
         opened(examsStamped,
                [](KAVOTableViewController& list) {
                    return static_cast<TestingViewController&>(list).testingViewModel()->requestDataCommand;
                }),
         // An empty answer leaves one section without rows, which is no empty list.
         invitation, false, "网络连接失败"},
        {"resource search", "/Index", kPlain, noRows,
         [&] { return std::make_shared<DataListViewController>(create<DataViewModel>(app->services)); },
         searched(kPlain,
                  [](KAVOTableViewController& list) {
                      return static_cast<DataListViewController&>(list).dataViewModel()->requestDataCommand;
                  }),
         // A filtered first page without rows leaves no list at all.
         "暂无内容", false, "网络请求失败"},
        {"video search", "/Index", kVideoPlain, noRows,
         [&] { return std::make_shared<MovieListViewController>(create<MovieViewModel>(app->services)); },
         searched(kVideoPlain,
                  [](KAVOTableViewController& list) {
                      return static_cast<MovieListViewController&>(list).movieViewModel()->requestDataCommand;
                  }),
         "No Data", true, "网络连接失败"},
        {"favourites", "/Index", "GetFileStoreListByUserId", noRows,
         [&] {
             return std::make_shared<MyCollectionViewController>(
                 create<MyCollectionViewModel>(app->services));
         },
         untilLoaded([](KAVOTableViewController& list) {
             return std::static_pointer_cast<MyCollectionViewModel>(list.viewModel())->requestDataCommand;
         }),
         // Its own failure is logged, not told.
         "暂无收藏", true, nullptr},
        {"classes under way", SchoolServices::kClassListPath, "", DemoSchoolReplies::im(Value::Array{}),
         [&] { return std::make_shared<InClassViewController>(create<InClassViewModel>(app->services)); },
         untilLoaded([](KAVOTableViewController& list) {
             return std::static_pointer_cast<MyClassListViewModel>(list.viewModel())->requestDataCommand;
         }),
         "暂无班级", true, "网络连接失败"},
        {"teacher's classes not started", "/Class", "GetClassListFilterByTeacherCode", noRows,
         [&] {
             return std::make_shared<MyTeacherNoClassViewController>(
                 create<MyTeacherNoClassViewModel>(app->services, teacher));
         },
         untilLoaded([](KAVOTableViewController& list) {
             return std::static_pointer_cast<MyTeacherClassTabViewModel>(list.viewModel())
                 ->requestDataCommand;
         }),
         "暂无班级", true, "网络请求失败"},
        {"timetable search result", "/Class", "GetWTFClassList", noRows,
         [&] {
             auto model = create<QueryClassResultViewModel>(app->services);
             model->queryParams = Value::Dictionary{{"time", "3"}, {"grade", "高一"}, {"campus", "AP"}};
             return std::make_shared<QueryClassResultViewController>(model);
         },
         untilLoaded([](KAVOTableViewController& list) {
             return std::static_pointer_cast<QueryClassResultViewModel>(list.viewModel())->requestDataCommand;
         }),
         "暂无可选课程，换个校区试试？", true, "网络请求失败"},
        {"channel search", "/Subscrib", "GetSubscribtionListByFuzzyQuery", noRows,
         [&] {
             return std::make_shared<SearchSubscribeViewController>(create<SearchViewModel>(app->services));
         },
         untilLoaded([](KAVOTableViewController& list) {
             return std::static_pointer_cast<SearchViewModel>(list.viewModel())->requestDataCommand;
         }),
         "No Data", true, "网络连接失败"},
        {"my classmates", "/imserver/student/getmyclassmate.do", "", DemoSchoolReplies::im(Value::Array{}),
         [&] {
             return std::make_shared<MyClassmatesViewController>(
                 create<MyClassmatesViewModel>(app->services));
         },
         untilLoaded([](KAVOTableViewController& list) {
             return std::static_pointer_cast<MyClassmatesViewModel>(list.viewModel())->requestDataCommand;
         }),
         "No Data", true, "网络连接失败"},
        {"my teachers", "/imserver/teacher/getmyteacher.do", "", DemoSchoolReplies::im(Value::Array{}),
         [&] {
             return std::make_shared<MyTeachersViewController>(create<MyTeachersViewModel>(app->services));
         },
         // The list asks as it is made, with no command to wait for.
         [this](KAVOTableViewController& list) {
             // The two ends of a load show in different places: a failure raises the message view,
             // an answer fills the teachers. The wait takes whichever comes first, which works
             // only because the loop clears the old message before the list is made.
             auto model = std::static_pointer_cast<MyTeachersViewModel>(list.viewModel());
             runUntil([&] { return KAVOHudUtils::shareInstance().msgHUD || model->teachers.get(); });
         },
         "No Data", true, "网络连接失败"},
        {"my channels", "/Subscrib", "GetSubscribtionListByUserId", noRows,
         [&] {
             return std::make_shared<MySubscribeViewController>(create<MySubscribeViewModel>(app->services));
         },
         untilLoaded([](KAVOTableViewController& list) {
             return static_cast<MySubscribeViewController&>(list).mySubscribeViewModel()->requestDataCommand;
         }),
         "暂无订阅", true, "网络连接失败"},
        {"an item's comments", "/Index", "GetCommentList", noRows,
         [&] {
             // This page belongs to a single record, so the case fills one and hands it over
             // wrapped in a Value.
             auto item = std::make_shared<MyCommentRecord>();
             item->resId = "R1";
             item->sourceType = "1";
             item->sourceAttr = "1";
             return std::make_shared<CommunicateDetailViewController>(
                 create<CommunicateDetailViewModel>(app->services, Value(item)));
         },
         untilLoaded([](KAVOTableViewController& list) {
             return std::static_pointer_cast<CommunicateDetailViewModel>(list.viewModel())
                 ->requestDataCommand;
         }),
         "No Data", true, "网络请求失败"},
    };
    for (const Case& c : cases) {
        // Each case runs twice with a new list, first against the failure and then against the
        // answer without rows. The pair shows that the missing text in the first round comes from
        // the failure and not from a list that never says it.
        for (bool fails : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (fails ? ", the school fails" : ", no rows"));
            server.clearRequests();
            // Scripted before the list is made, because a list may ask while it is being built, as
            // the teachers list does. In the search cases this touches only the search's
            // operation; the opening load uses another one.
            server.reply(c.path, c.operation, fails ? down : c.empty);
            // A message left by an earlier round would be taken for this list's own, and would end
            // the wait of the teachers case at once.
            KAVOHudUtils::shareInstance().msgHUD.reset();
            auto list = c.make();
            auto navigation = app->navigationControllerStack->topNavigationController();
            navigation->setViewControllers({list}, false);
            runUntil([&] { return list->appearanceState() == UIViewController::AppearanceState::Appeared; });
            c.drive(*list);
            RunLoop::main().runOnce();
            auto requests = server.requests();
            // Guards against an empty success: a list that never asked would also have no rows, a
            // hidden empty view and no text. Other requests may be recorded too, so one match is
            // enough.
            EXPECT_TRUE(std::any_of(requests.begin(), requests.end(), [&](const RecordedRequest& request) {
                return request.path == c.path && request.operation() == c.operation;
            })) << "the list asked the school";
            // Holds in both rounds, since a failed load brings no rows either. What differs is
            // only what the list says about it.
            ASSERT_EQ(rowCount(list->viewModel()->dataSource.get()), 0);
            auto empty = EmptyDataSetView::emptyDataSetView(*list->tableView());
            ASSERT_TRUE(empty);
            if (fails) {
                EXPECT_TRUE(empty->isHidden());
                EXPECT_FALSE(ScreenInspector::findViewWithText(c.emptyText));
                auto hud = KAVOHudUtils::shareInstance().msgHUD;
                // A case without words skips this check, so a message that does appear there is
                // not reported.
                if (c.failureWords) {
                    // When no message is up, an empty string is compared with the expected words,
                    // so the check fails with a readable difference instead of reading through a
                    // null pointer.
                    EXPECT_EQ(hud ? hud->detailsLabelText : "", c.failureWords) << "the failure's own words";
                }
            } else {
                // Compares two truth values, so it checks both directions. For the tests list the
                // expected value is false, and finding the invitation on the screen would fail the
                // case.
                EXPECT_EQ(ScreenInspector::findViewWithText(c.emptyText) != nullptr, c.emptyAnswerShows);
            }
        }
    }
}
