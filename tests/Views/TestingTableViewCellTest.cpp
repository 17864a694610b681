/*
 * Binds a test row to the kinds of item it can show and checks its labels, images and buttons,
 * then follows the favourite and praise buttons to the server and back. The cell is reused within
 * a test, so a bind has to replace or clear what an earlier one left. The state icon follows from
 * the end date, the done flag and the fixture's fixed clock. For the buttons, a tap sends a
 * request and disables the button, and the answer enables it again. Counters in the item and on
 * the cell change if the server agreed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Models/Items/DataWithNoBindModel.h"
#include "Models/Items/MyClassDetailModel.h"
#include "Models/Items/MyFileStore.h"
#include "Models/Items/SubscribeDetailModel.h"
#include "View-Models/ExamListFixture.h"
#include "View-Models/MyClass/MyClassDetailViewModel.h"
#include "View-Models/Testing/TestState.h"
#include "Views/TestingTableViewCell.h"

namespace {

// The clock stands at 2016-03-05 08:00:00 in Shanghai.
class TestingTableViewCellTest : public ExamListFixture {
protected:
    // A missing image reads as empty text, so a row without a picture can be compared like the
    // others.
    static std::string imageName(const UIImagePtr& image) { return image ? image->name() : ""; }

    // Each test gets a new cell along with its fixture, but all binds within one test go to the
    // same cell.
    std::shared_ptr<TestingTableViewCell> cell = std::make_shared<TestingTableViewCell>(
        UITableViewCellStyle::Default, TestingTableViewCell::kReuseIdentifier);
};

}  // namespace

TEST_F(TestingTableViewCellTest, TheStateRuleReadsTheEndInTheDevicesZoneAndTheDoneFlag) {
    // One row of the table: the inputs of the state rule, the state expected and the icon that
    // goes with it. An empty state means that the rule finds none, and the icon is then blank.
    struct Case {
        const char* name;
        std::optional<std::string> endDate;
        int64_t isRead;
        std::optional<TestState> state;
        const char* icon;
    };
    // With the clock at 08:00:00, an end at 08:00:01 is still ahead and one at 07:59:59 is past.
    // The done flag then picks between the two states on each side. An end equal to the clock
    // belongs to neither side and gives no state. A missing end counts as past, whereas one that
    // cannot be read gives no state at all.
    const std::vector<Case> cases = {
        {"open a second before the end", "2016-03-05 08:00:01", 0, kMayStart, "xie"},
        {"ended a second ago", "2016-03-05 07:59:59", 0, kOverdue, "yiguoqi"},
        {"done, end ahead", "2016-03-05 08:00:01", 1, kWaitingForReport, "pinggu"},
        {"done, ended", "2016-03-05 07:59:59", 1, kReportAvailable, "yipinggu"},
        {"no end date", std::nullopt, 0, kOverdue, "yiguoqi"},
        {"ends exactly now", "2016-03-05 08:00:00", 0, std::nullopt, ""},
        {"unreadable end", "2015/06/01", 1, std::nullopt, ""},
        // An end past the clock's range reads as none.
        {"end in year 99999", "99999-03-05 08:00:00", 1, std::nullopt, ""},
        {"end in year 1600", "1600-03-05 08:00:00", 0, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Checks the rule by itself first and then through the cell, so a failure shows whether
        // the rule or the binding is wrong.
        EXPECT_EQ(getState(c.endDate, c.isRead), c.state);
        auto exam = std::make_shared<ExamListModel>();
        exam->endDate = c.endDate;
        // The model keeps the flag as text, while the rule takes a number.
        exam->isRead = std::to_string(c.isRead);
        cell->bindModel(Value(ObjectPtr(exam)));
        // The cases without an icon come after cases that set one on the same cell, so the old
        // picture has to be cleared.
        EXPECT_EQ(imageName(cell->headImageView->image()), c.icon);
        // The dot depends on the flag alone and also shows on rows that have no state.
        EXPECT_EQ(cell->noticeImageView->isHidden(), c.isRead != 0) << "the unread dot";
    }
}

TEST_F(TestingTableViewCellTest, AClassTestShowsItsPeriodClassBadgeAndCounters) {
    auto exam = JsonModel::modelOfClass<ExamListModel>(Value::Dictionary{{"ExamName", "函数单元测试"},
                                                                         {"Attribute", "class"},
                                                                         {"ClassName", "高一数学提高班"},
                                                                         {"BeginDate", "2016-03-01 08:00:00"},
                                                                         {"EndDate", "2016-03-15 22:00:00"},
                                                                         {"CommentedCount", 3},
                                                                         {"PraisedCount", 2},
                                                                         {"HasPraised", 1},
                                                                         {"HasStored", 1}});
    cell->bindModel(Value(ObjectPtr(exam)));
    EXPECT_EQ(cell->titleLabel->text(), "函数单元测试");
    // The period keeps the date parts, writes them with slashes and drops the times.
    EXPECT_EQ(cell->limitLabel->text(), "2016/03/01-2016/03/15");
    // The expected text comes from the same helper, so this checks which class name is passed in
    // and not what the helper makes of it.
    EXPECT_EQ(cell->subjectLabel->text(), KAVOUtil::returnSujectByClassName("高一数学提高班"));
    EXPECT_EQ(cell->commentBtn->amount(), 3u);
    EXPECT_EQ(cell->clickBtn->amount(), 2u);
    EXPECT_TRUE(cell->collectBtn->isSelected());

    // Tries the begin date both absent and empty while the end date stays set. The label still
    // holds the period from the bind above, so it has to be emptied.
    for (const std::optional<std::string>& begin :
         {std::optional<std::string>(), std::optional<std::string>("")}) {
        exam->beginDate = begin;
        cell->bindModel(Value(ObjectPtr(exam)));
        EXPECT_EQ(cell->limitLabel->text(), "") << "no period without both dates, nor a half one";
    }
}

// The kind of the bound item decides how the row is filled, even though the attached view model is
// the one for the list of tests.
TEST_F(TestingTableViewCellTest, AChannelTestBindsAsAChannelFileWhateverTheListsMode) {
    struct Case {
        int64_t keyColor;
        const char* badge;
    };
    // Among the colours tried, 9 and 10 have a badge. 0 and 11 have none, and since they come
    // after 10 on the same cell, the earlier badge has to go.
    for (const Case& c : std::vector<Case>{{9, "zi1"}, {10, "qianblue"}, {0, ""}, {11, ""}}) {
        SCOPED_TRACE(c.keyColor);
        auto file = JsonModel::modelOfClass<DataWithNoBindModel>(
            Value::Dictionary{{"FileName", "受力分析小测"},
                              {"KeyColor", c.keyColor},
                              {"KeyWord", "高物"},
                              {"IsView", 1},
                              {"EndDate", "2016-03-04 08:00:00"}});
        cell->myViewModel = makeTestList();
        cell->bindModel(Value(ObjectPtr(file)));
        EXPECT_EQ(cell->titleLabel->text(), "受力分析小测");
        EXPECT_EQ(imageName(cell->logoImageView->image()), c.badge);
        EXPECT_EQ(cell->subjectLabel->text(), "高物");
        // The item is viewed and its end lies a day before the clock, so it gets the icon of an
        // available report.
        EXPECT_EQ(imageName(cell->headImageView->image()), "yipinggu");
        EXPECT_TRUE(cell->noticeImageView->isHidden());
    }
}

TEST_F(TestingTableViewCellTest, AFavouriteTestHidesItsButtonsAndAClassesTestShowsItsEndAsStored) {
    // A favourite has no begin date, so the period starts at the day it was created. Its colour
    // number comes as text here.
    auto favourite =
        JsonModel::modelOfClass<MyFileStore>(Value::Dictionary{{"FileName", "受力分析小测"},
                                                               {"Attribute", "subscription"},
                                                               {"KeyColor", "2"},
                                                               {"KeyWord", "高物"},
                                                               {"CreatedDate", "2016-03-01 08:00:00"},
                                                               {"EndDate", "2016-03-15 22:00:00"},
                                                               {"IsView", 0}});
    cell->bindModel(Value(ObjectPtr(favourite)));
    EXPECT_EQ(cell->titleLabel->text(), "受力分析小测");
    EXPECT_EQ(cell->limitLabel->text(), "2016/03/01-2016/03/15");
    EXPECT_EQ(imageName(cell->logoImageView->image()), "dingyueblue");
    // Not viewed, with the end ten days ahead, so the test may still be started.
    EXPECT_EQ(imageName(cell->headImageView->image()), "xie");
    EXPECT_TRUE(cell->collectBtn->isHidden());
    EXPECT_TRUE(cell->commentBtn->isHidden());

    auto material =
        JsonModel::modelOfClass<MyClassDetailModel>(Value::Dictionary{{"FileName", "函数单元测试"},
                                                                      {"className", "初二英语班"},
                                                                      {"EndDate", "2016-03-04 08:00:00"},
                                                                      {"IsView", 1},
                                                                      {"HasStored", 1}});
    // The view model's class name differs from the one stored in the item, which shows below that
    // the subject is taken from the view model.
    auto classDetail = create<MyClassDetailViewModel>(services);
    classDetail->name = "高一数学提高班";
    // Set before the bind, because the bind reads the class name from it.
    cell->myViewModel = classDetail;
    cell->bindModel(Value(ObjectPtr(material)));
    // For this kind the end is shown as it was stored, with dashes and time, and not as a period.
    EXPECT_EQ(cell->limitLabel->text(), "2016-03-04 08:00:00");
    EXPECT_EQ(cell->subjectLabel->text(), KAVOUtil::returnSujectByClassName("高一数学提高班"));
    EXPECT_EQ(imageName(cell->headImageView->image()), "yipinggu");
    // The favourite bound before had hidden this button, so the bind has to bring it back.
    EXPECT_FALSE(cell->collectBtn->isHidden());
    EXPECT_TRUE(cell->collectBtn->isSelected());
}

namespace {

// One acting kind of test row: the item, what its favourite and praise send, and its counters.
struct ActingCase {
    const char* name;
    // Called inside the loop, so each case starts from a new item with untouched counters.
    std::function<ObjectPtr()> make;
    const char* code;
    const char* from;
    // The ids are numbers in the items but are compared as texts, the form in which the request
    // fields are read.
    const char* fileId;
};

template <class Item>
Item& counted(const ObjectPtr& object) {
    return *std::dynamic_pointer_cast<Item>(object);
}

// The favourite and praise counters of any acting kind, as numbers.
struct Counters {
    int64_t hasStored, storedCount, hasPraised, praisedCount;
    // Compares all four numbers, so a single check covers both flags and both counts.
    bool operator==(const Counters&) const = default;
};

// Tries the item kinds in turn and reads the counters by their shared field names. A counter that
// is not set reads as -1, which keeps it apart from a real 0. The last kind is assumed and not
// tested for, so a new kind needs its own line before the return.
Counters countersOf(const ObjectPtr& object) {
    auto read = [](const auto& m) {
        return Counters{m.hasStored.value_or(-1), m.storedCount.value_or(-1), m.hasPraised.value_or(-1),
                        m.praisedCount.value_or(-1)};
    };
    if (auto exam = std::dynamic_pointer_cast<ExamListModel>(object)) return read(*exam);
    if (auto file = std::dynamic_pointer_cast<DataWithNoBindModel>(object)) return read(*file);
    if (auto pageFile = std::dynamic_pointer_cast<SubscribeDetailModel>(object)) return read(*pageFile);
    return read(counted<MyClassDetailModel>(object));
}

}  // namespace

TEST_F(TestingTableViewCellTest, FavouriteAndPraiseSendTheItemAsATestOfItsSourceAndCountOnSuccess) {
    server.reply("/Index", "AddFileStore", ScriptedReply::json(Value::Dictionary{{"State", 1}}));
    server.reply("/Index", "AddPraise", ScriptedReply::json(Value::Dictionary{{"State", 1}}));
    // All items start with 4 favourites and 2 praises, neither of them the user's own. The cases
    // differ in the item type and in where its code comes from: a class test or material sends its
    // class code with "class", and a channel test sends its channel code with "subscription".
    const std::vector<ActingCase> cases = {
        {"class test",
         [] {
             return JsonModel::modelOfClass<ExamListModel>(Value::Dictionary{{"ExamId", 3051},
                                                                             {"ClassCode", "C1"},
                                                                             {"Attribute", "class"},
                                                                             {"StoredCount", 4},
                                                                             {"PraisedCount", 2},
                                                                             {"HasStored", 0},
                                                                             {"HasPraised", 0}});
         },
         "C1", "class", "3051"},
        {"channel test of the list",
         [] {
             return JsonModel::modelOfClass<DataWithNoBindModel>(Value::Dictionary{{"FileId", 701},
                                                                                   {"SubscribCode", "SUB9"},
                                                                                   {"StoredCount", 4},
                                                                                   {"PraisedCount", 2},
                                                                                   {"HasStored", 0},
                                                                                   {"HasPraised", 0}});
         },
         "SUB9", "subscription", "701"},
        {"channel page's test",
         [] {
             auto file = JsonModel::modelOfClass<SubscribeDetailModel>(Value::Dictionary{{"FileId", 41},
                                                                                         {"FileType", 3},
                                                                                         {"StoredCount", 4},
                                                                                         {"PraisedCount", 2},
                                                                                         {"HasStored", 0},
                                                                                         {"HasPraised", 0}});
             // The channel code is set on the file after parsing and not read from the data, and
             // it must turn up as the code in the favourite request.
             file->subscribeCode = "SUB9";
             return file;
         },
         "SUB9", "subscription", "41"},
        {"class material",
         [] {
             return JsonModel::modelOfClass<MyClassDetailModel>(Value::Dictionary{{"FileId", 55},
                                                                                  {"ClassCode", "C2"},
                                                                                  {"FileType", 3},
                                                                                  {"StoredCount", 4},
                                                                                  {"PraisedCount", 2},
                                                                                  {"HasStored", 0},
                                                                                  {"HasPraised", 0}});
         },
         "C2", "class", "55"},
    };
    // One view model serves all the cases and is held here for the whole loop.
    auto host = makeTestList();
    for (const ActingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Forgets the requests of the case before, so that the counts and the first entries below
        // belong to this one.
        server.clearRequests();
        ObjectPtr item = c.make();
        cell->myViewModel = host;
        // All four kinds go through the detail bind here, including the two that other tests give
        // to bindModel.
        cell->bindDetailModel(Value(item));
        ASSERT_FALSE(cell->collectBtn->isHidden());

        cell->collectBtn->sendActionsForControlEvents(UIControlEventTouchUpInside);
        // The button is off while its request is under way, which also blocks a second tap. Its
        // coming back on is the sign that the answer has been handled.
        EXPECT_FALSE(cell->collectBtn->isEnabled()) << "until the answer";
        runUntil([&] { return cell->collectBtn->isEnabled(); });
        // Praise is sent after the favourite has finished, so each wait follows a single request.
        cell->clickBtn->sendActionsForControlEvents(UIControlEventTouchUpInside);
        runUntil([&] { return cell->clickBtn->isEnabled(); });

        auto stored = requestsOf("AddFileStore");
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0].field("code"), c.code);
        EXPECT_EQ(stored[0].field("from"), c.from);
        EXPECT_EQ(stored[0].field("fileid"), c.fileId);
        // The type is 3 for each case, although the first two items carry no file type in their
        // data.
        EXPECT_EQ(stored[0].field("filetype"), "3");
        auto praised = requestsOf("AddPraise");
        // Praise sends the same id, type and source as the favourite did, but under field names of
        // its own.
        EXPECT_EQ(praised[0].field("sourceid"), c.fileId);
        EXPECT_EQ(praised[0].field("sourcefiletype"), "3");
        EXPECT_EQ(praised[0].field("attribute"), c.from);

        // Each tap sets its flag to 1 and adds one to its count: favourites go from 4 to 5 and
        // praises from 2 to 3.
        EXPECT_EQ(countersOf(item), (Counters{1, 5, 1, 3}));
        EXPECT_TRUE(cell->collectBtn->isSelected());
        EXPECT_TRUE(cell->clickBtn->isSelect());
        // The number on the button has to follow the item without another bind.
        EXPECT_EQ(cell->clickBtn->amount(), 3u);
    }
}

TEST_F(TestingTableViewCellTest, ARefusedFavouriteOrPraiseLeavesTheTestAsItWas) {
    // The item below is already a favourite, so tapping its button asks for removal and not for
    // storing.
    server.reply("/Index", "DeleteFileStore",
                 ScriptedReply::json(Value::Dictionary{{"State", 2}, {"Error", "稍后再试"}}));
    server.reply("/Index", "AddPraise",
                 ScriptedReply::json(Value::Dictionary{{"State", 2}, {"Error", "不行"}}));
    auto exam = JsonModel::modelOfClass<ExamListModel>(Value::Dictionary{{"ExamId", 3051},
                                                                         {"ClassCode", "C1"},
                                                                         {"Attribute", "class"},
                                                                         {"StoredCount", 4},
                                                                         {"PraisedCount", 2},
                                                                         {"HasStored", 1},
                                                                         {"HasPraised", 0}});
    auto host = makeTestList();
    cell->myViewModel = host;
    cell->bindModel(Value(ObjectPtr(exam)));

    cell->collectBtn->sendActionsForControlEvents(UIControlEventTouchUpInside);
    // A refusal has to enable the button again as well, or this wait would not end as intended.
    runUntil([&] { return cell->collectBtn->isEnabled(); });
    cell->clickBtn->sendActionsForControlEvents(UIControlEventTouchUpInside);
    runUntil([&] { return cell->clickBtn->isEnabled(); });

    // Shows that both requests did go out, so the unchanged counters below are due to the refusal
    // and not to a tap that did nothing.
    EXPECT_EQ(requestsOf("DeleteFileStore").size(), 1u);
    EXPECT_EQ(requestsOf("AddPraise").size(), 1u);
    // These are the starting values: stored with a count of 4, not praised with a count of 2. A
    // count changed before the answer would have to be put back.
    EXPECT_EQ(countersOf(exam), (Counters{1, 4, 0, 2}));
    EXPECT_TRUE(cell->collectBtn->isSelected()) << "still a favourite";
    EXPECT_FALSE(cell->clickBtn->isSelect());
    // The button shows the old number too, so cell and item still agree.
    EXPECT_EQ(cell->clickBtn->amount(), 2u);
}

TEST_F(TestingTableViewCellTest, AFavouriteHasNoButtonsAndAChannelPagesTestShowsItsEndAsStored) {
    // The same kind of item as in the test of bindModel, now given to the detail bind, which has
    // to produce the same period and badge.
    auto favourite =
        JsonModel::modelOfClass<MyFileStore>(Value::Dictionary{{"FileName", "力学小测"},
                                                               {"FileType", 3},
                                                               {"CreatedDate", "2016-03-01 08:00:00"},
                                                               {"EndDate", "2016-03-15 22:00:00"},
                                                               {"KeyColor", "2"},
                                                               {"KeyWord", "物理"}});
    cell->bindDetailModel(Value(ObjectPtr(favourite)));
    EXPECT_EQ(cell->titleLabel->text(), "力学小测");
    EXPECT_EQ(cell->limitLabel->text(), "2016/03/01-2016/03/15");
    EXPECT_EQ(imageName(cell->logoImageView->image()), "dingyueblue");
    // The casts bring the buttons to one pointer type, which the braced list needs before it can
    // be looped over.
    for (const auto& button : {static_cast<UIButton*>(cell->commentBtn.get()), cell->collectBtn.get(),
                               static_cast<UIButton*>(cell->clickBtn.get())})
        EXPECT_TRUE(button->isHidden());

    // This item has an end but no begin date and no viewed flag.
    auto pageFile = JsonModel::modelOfClass<SubscribeDetailModel>(
        Value::Dictionary{{"FileName", "受力分析小测"}, {"FileType", 3}, {"EndDate", "2016-03-15 22:00:00"}});
    cell->bindDetailModel(Value(ObjectPtr(pageFile)));
    EXPECT_EQ(cell->limitLabel->text(), "2016-03-15 22:00:00");
    // The missing flag counts as not done, and with the end ahead the test may be started.
    EXPECT_EQ(imageName(cell->headImageView->image()), "xie");
    EXPECT_FALSE(cell->collectBtn->isHidden()) << "a reused row shows its buttons again";
}
