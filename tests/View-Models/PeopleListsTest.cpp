/*
 * Tests the teachers' and classmates' lists from the server's reply to the screen: grouping by
 * letter, the records stored, the search, and the page or chat a tapped row opens. The view models
 * are mostly read through namesOf, which turns each section into one line of text. Screen tests
 * show a controller, wait until its row has arrived, select it and wait for a second controller on
 * the navigation stack. Replies must be scripted before the view model is created, since the
 * teachers' list loads without being told to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Controllers/Chat/PrivateConversationViewController.h"
#include "Controllers/ClassPagesFixture.h"
#include "Controllers/MyClassmates/MyClassmatesViewController.h"
#include "Controllers/MyTeachers/MyTeacherDetailViewController.h"
#include "Controllers/MyTeachers/MyTeachersViewController.h"
#include "Models/Records/MyClassmateRecord.h"
#include "Models/Records/MyTeacherRecord.h"
#include "Platform/UIKit/ScreenInspector.h"
#include "View-Models/MyClassmates/MyClassmatesViewModel.h"
#include "View-Models/MyTeachers/MyTeachersViewModel.h"
#include "support/SignalRecorder.h"
#include "support/TextLists.h"
#include "support/ValuePrinting.h"

namespace {

constexpr const char* kTeachers = "/imserver/teacher/getmyteacher.do";
constexpr const char* kClassmatesPath = "/imserver/student/getmyclassmate.do";

// The other ids derive from userId, so a check can tell them apart: person("30011", ...) has the
// rongYunId "rc30011" and the code "T30011".
Value person(const std::string& userId, const std::string& name) {
    return Value::Dictionary{{"userId", userId},
                             {"name", name},
                             {"rongYunId", "rc" + userId},
                             {"code", "T" + userId},
                             {"schoolId", "12"}};
}

// Names by section, and the section titles.
Texts namesOf(const KAVOTableViewModel& list) {
    Texts names;
    if (auto sections = list.dataSource.get()) {
        for (size_t s = 0; s < sections->size(); ++s) {
            // A section without a title becomes "?:", so lists of unequal length fail the
            // comparison instead of reading past the end of the titles.
            std::string line = s < list.sectionIndexTitles.size() ? list.sectionIndexTitles[s] + ":" : "?:";
            for (const Value& row : (*sections)[s]) {
                // A row may hold a MyTeacher object or a plain dictionary; when the cast gives
                // nothing, the name is read by its key.
                auto teacher = row.objectAs<MyTeacher>();
                line += " " + (teacher ? teacher->name.value_or("") : row["name"].string());
            }
            names.push_back(line);
        }
    }
    return names;
}

using PeopleListsTest = ClassPagesFixture;

}  // namespace

TEST_F(PeopleListsTest, TeachersComeInLetterSectionsInReplyOrderWithinALetter) {
    server.reply(kTeachers, imReply(Value::Array{person("1", "王老师"), person("2", "李老师"),
                                                 person("3", "Anna"), person("4", "林老师")}));
    auto teachers = create<MyTeachersViewModel>(app->services, "C1601");
    runUntil([&] { return teachers->teachers.get().has_value(); });

    // 李 (li) and 林 (lin) share L and stand in reply order, though Anna came between them in the
    // reply.
    EXPECT_EQ(namesOf(*teachers), (Texts{"A: Anna", "L: 李老师 林老师", "W: 王老师"}));
    EXPECT_EQ(teachers->title.get(), "我的老师");
    EXPECT_EQ(requestsTo(kTeachers)[0].field("classCode"), "C1601");
    EXPECT_EQ(MyTeacherRecord::countOfEntities(), 4u);
    // The stored teacher carries the signed-in user's id in myId, which ties the record to that
    // account.
    EXPECT_EQ(MyTeacherRecord::findFirstByAttribute("name", "李老师")->myId, kUserId);
}

TEST_F(PeopleListsTest, ATeacherOpensWithTheListsFlagAndResource) {
    server.reply(kTeachers, imReply(Value::Array{person("1", "李老师")}));
    server.reply("/Class", ScriptedReply::json(Value::Dictionary{{"State", 1}, {"Data", Value::Array{}}}));
    struct Case {
        Value param;
        std::string resource;
        int64_t flag;
    };
    // Without a parameter the flag is 0, and the number 1 makes it 1; neither is taken for a class
    // code, so classCode stays empty in both cases.
    for (const Case& c : std::vector<Case>{{Value(), "1", 0}, {Value(1), "", 1}}) {
        auto teachers = create<MyTeachersViewModel>(app->services, c.param);
        // Set before the row is selected, because the detail page receives the list's resource
        // when it opens.
        teachers->resource = c.resource;
        auto screen = std::make_shared<MyTeachersViewController>(teachers);
        show(screen);
        runUntil([&] { return rowCount(teachers->dataSource.get()) == 1; });
        EXPECT_EQ(teachers->classCode, "");
        EXPECT_EQ(screen->tableViewHeightForHeaderInSection(*screen->tableView(), 0), 20);
        screen->tableViewDidSelectRowAtIndexPath(*screen->tableView(), NSIndexPath::indexPathForRow(0, 0));
        runUntil([&] { return navigation()->viewControllers().size() == 2; });
        auto detail =
            std::static_pointer_cast<MyTeacherDetailViewController>(navigation()->topViewController());
        EXPECT_EQ(detail->viewModel()->flag, c.flag);
        EXPECT_EQ(detail->viewModel()->resource, c.resource);
        EXPECT_EQ(detail->viewModel()->myTeacher->name, "李老师");
        // The resource also moves the layout: secondView starts at 64 for "1" and at 0 for the
        // empty resource.
        EXPECT_EQ(detail->secondView->frame().origin.y, c.resource == "1" ? 64 : 0);
    }
}

TEST_F(PeopleListsTest, OverlappingClassmateLoadsStoreEachPersonOnceAndTheSearchIsCaseSensitive) {
    server.reply(kClassmatesPath, imReply(Value::Array{person("30011", "Amy 张"), person("30012", "陈一鸣"),
                                                       person("30013", "amy 李")}));
    auto classmates = create<MyClassmatesViewModel>(app->services);
    SignalRecorder<Value> first(classmates->requestDataCommand->execute());
    runUntil([&] { return !first.events().empty(); });
    // The second load brings the same three people again; the count below must stay at 3, not
    // reach 6.
    SignalRecorder<Value> second(classmates->requestDataCommand->execute());
    runUntil([&] { return !second.events().empty(); });
    bool stored = false;
    // An empty save started after both loads; the records are counted only once its completion has
    // run.
    CoreDataStack::saveWithBlock([](Context&) {}, [&](bool, const std::string&) { stored = true; });
    runUntil([&] { return stored; });
    EXPECT_EQ(MyClassmateRecord::countOfEntities(), 3u);
    EXPECT_EQ(classmates->title.get(), "我的同学");

    // No wait follows a search: its result is expected as soon as the command has been executed.
    // "Amy" finds "Amy 张" but not "amy 李".
    SignalRecorder<Value> search(classmates->searchDataCommand->execute("Amy"));
    EXPECT_EQ(namesOf(*classmates), Texts{"A: Amy 张"});
    // Matches inside a name too, and searches the whole list again, not the single row the search
    // before it left.
    SignalRecorder<Value> inside(classmates->searchDataCommand->execute("一"));
    EXPECT_EQ(namesOf(*classmates), Texts{"C: 陈一鸣"});
    SignalRecorder<Value> nothing(classmates->searchDataCommand->execute("AMY"));
    // A search without a match leaves the data source unset rather than empty, and clears the
    // letter titles with it.
    EXPECT_FALSE(classmates->dataSource.get());
    EXPECT_TRUE(classmates->sectionIndexTitles.empty());
}

TEST_F(PeopleListsTest, AClassmateOpensAPrivateChatAndAClassesListIsTitledSo) {
    server.reply(kClassmatesPath, imReply(Value::Array{person("30011", "张小雨")}));
    auto classmates = create<MyClassmatesViewModel>(app->services, "C1601");
    // With a class code the title speaks of classmates in the same class; without one it is
    // "我的同学", as the test above checks.
    EXPECT_EQ(classmates->title.get(), "同班同学");
    auto screen = std::make_shared<MyClassmatesViewController>(classmates);
    show(screen);
    runUntil([&] { return rowCount(classmates->dataSource.get()) == 1; });
    EXPECT_EQ(requestsTo(kClassmatesPath)[0].field("classCode"), "C1601");

    screen->tableViewDidSelectRowAtIndexPath(*screen->tableView(), NSIndexPath::indexPathForRow(0, 0));
    runUntil([&] { return navigation()->viewControllers().size() == 2; });
    auto chat =
        std::dynamic_pointer_cast<PrivateConversationViewController>(navigation()->topViewController());
    // The dynamic cast gives null if another kind of screen was opened, and the assertion stops
    // the test before it is dereferenced.
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->conversationType, ChatConversationType::Private);
    // The chat is addressed by the classmate's userId, not by the rongYunId "rc30011".
    EXPECT_EQ(chat->targetId, "30011");
    EXPECT_EQ(chat->userName, "张小雨");
    EXPECT_EQ(chat->title(), "张小雨");
}

TEST_F(PeopleListsTest, ATeachersPageShowsTheNotStartedTabAndTheOtherOnATap) {
    struct Case {
        const char* name;
        ScriptedReply second;
        std::string message;
        size_t notStarted;
    };
    Value inClass = Value::Array{
        Value::Dictionary{{"ClassName", "高一数学提高班"}, {"PrintAddress", "青石坊校区 301 教室"}}};
    const std::vector<Case> cases = {
        {"second refused", courseReply(Value(), 0, "查询失败"), "查询失败", 0},
        {"both answered", courseReply(Value::Array{}), "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KAVOHudUtils::shareInstance().reset();
        server.reply("/Class", "GetClassListFilterByTeacherCode",
                     [inClass, second = c.second](const RecordedRequest& request) {
                         // The page sends two requests, told apart by classstatus: "0" gets the
                         // one class, the other gets the case's reply. The handler holds copies of
                         // both, so it does not depend on the loop's variables.
                         return request.field("classstatus") == "0" ? courseReply(inClass) : second;
                     });
        auto teacher = JsonModel::modelOfClass<MyTeacher>(person("40001", "李老师"));
        auto model = create<MyTeacherDetailViewModel>(app->services,
                                                      Value::Dictionary{{"teacher", teacher}, {"flag", 0}});
        auto screen = std::make_shared<MyTeacherDetailViewController>(model);
        show(screen);
        // Both requests must have been sent and the tab must take touches again before the first
        // state is checked.
        runUntil([&] {
            return requestsTo("/Class").size() == 2 && screen->inClassView->isUserInteractionEnabled();
        });

        EXPECT_EQ(model->title.get(), "详细信息");
        // A refusal of one request is shown to the user even though the other was answered.
        EXPECT_EQ(shownMessage(), c.message);
        // The page opens on the tab fed by the second reply, which has no classes in either case,
        // so the table has no sections and the background label shows.
        EXPECT_FALSE(model->isInClass.get());
        EXPECT_EQ(screen->myTableView->numberOfSections(), 0);
        EXPECT_FALSE(screen->backGroundLabelView->isHidden());

        // The tab takes the tap once the overlay's message has gone.
        runUntil([&] { return ScreenInspector::tap(screen->inClassView); });
        EXPECT_TRUE(model->isInClass.get());
        // The tap switches to the class answered for status "0": one section appears, the label
        // goes and the line moves to the tapped tab.
        runUntil([&] { return screen->myTableView->numberOfSections() == 1; });
        EXPECT_EQ(screen->myTableView->numberOfSections(), 1);
        EXPECT_TRUE(screen->backGroundLabelView->isHidden());
        EXPECT_FALSE(screen->inClassLine->isHidden());
        EXPECT_TRUE(screen->noClassLine->isHidden());
        // Without this the next case would start with two requests already counted, and its wait
        // could end before its own were sent.
        server.clearRequests();
    }
}

TEST_F(PeopleListsTest, ClassmatesComeInLetterSectionsInReplyOrderWithinALetter) {
    server.reply(kClassmatesPath, imReply(Value::Array{person("30021", "赵雨"), person("30022", "陈一鸣"),
                                                       person("30023", "Amy 张"), person("30024", "程晨")}));
    auto classmates = create<MyClassmatesViewModel>(app->services);
    SignalRecorder<Value> load(classmates->requestDataCommand->execute());
    // The wait ends at the first event, not at completion, so the sections must already be in
    // place when that event arrives.
    runUntil([&] { return !load.events().empty(); });

    // 陈 (chen) and 程 (cheng) share C in reply order, while 赵 (zhao), first in the reply, comes
    // last under Z.
    EXPECT_EQ(namesOf(*classmates), (Texts{"A: Amy 张", "C: 陈一鸣 程晨", "Z: 赵雨"}));
}
