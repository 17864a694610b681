#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Models/Items/DataWithNoBindModel.h"
#include "Models/Items/MyClassDetailModel.h"
#include "Models/Items/MyFileStore.h"
#include "View-Models/ExamListFixture.h"
#include "View-Models/Testing/TestState.h"
#include "Views/TestingTableViewCell.h"

namespace {

// The clock stands at 2016-03-05 08:00:00 in Shanghai.
class TestingTableViewCellTest : public ExamListFixture {
protected:
    static std::string imageName(const UIImagePtr& image) { return image ? image->name() : ""; }

    std::shared_ptr<TestingTableViewCell> cell = std::make_shared<TestingTableViewCell>(
        UITableViewCellStyle::Default, TestingTableViewCell::kReuseIdentifier);
};

}  // namespace

TEST_F(TestingTableViewCellTest, TheStateRuleReadsTheEndInTheDevicesZoneAndTheDoneFlag) {
    struct Case {
        const char* name;
        std::optional<std::string> endDate;
        int64_t isRead;
        std::optional<TestState> state;
        const char* icon;
    };
    const std::vector<Case> cases = {
        {"open a second before the end", "2016-03-05 08:00:01", 0, kMayStart, "xie"},
        {"ended a second ago", "2016-03-05 07:59:59", 0, kOverdue, "yiguoqi"},
        {"done, end ahead", "2016-03-05 08:00:01", 1, kWaitingForReport, "pinggu"},
        {"done, ended", "2016-03-05 07:59:59", 1, kReportAvailable, "yipinggu"},
        {"no end date", std::nullopt, 0, kOverdue, "yiguoqi"},
        {"ends exactly now", "2016-03-05 08:00:00", 0, std::nullopt, ""},
        {"unreadable end", "2015/06/01", 1, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(getState(c.endDate, c.isRead), c.state);
        auto exam = std::make_shared<ExamListModel>();
        exam->endDate = c.endDate;
        exam->isRead = std::to_string(c.isRead);
        cell->bindModel(Value(ObjectPtr(exam)));
        EXPECT_EQ(imageName(cell->headImageView->image()), c.icon);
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
    EXPECT_EQ(cell->limitLabel->text(), "2016/03/01-2016/03/15");
    EXPECT_EQ(cell->subjectLabel->text(), KAVOUtil::returnSujectByClassName("高一数学提高班"));
    EXPECT_EQ(cell->commentBtn->amount(), 3u);
    EXPECT_EQ(cell->clickBtn->amount(), 2u);
    EXPECT_TRUE(cell->collectBtn->isSelected());

    exam->beginDate.reset();
    cell->bindModel(Value(ObjectPtr(exam)));
    EXPECT_EQ(cell->limitLabel->text(), "") << "no period without both dates";
}

TEST_F(TestingTableViewCellTest, AChannelTestBindsAsAChannelFileWhateverTheListsMode) {
    struct Case {
        int64_t keyColor;
        const char* badge;
    };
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
        EXPECT_EQ(imageName(cell->headImageView->image()), "yipinggu");
        EXPECT_TRUE(cell->noticeImageView->isHidden());
    }
}

TEST_F(TestingTableViewCellTest, AFavouriteTestHidesItsButtonsAndAClassesTestShowsItsEndAsStored) {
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
    EXPECT_EQ(imageName(cell->headImageView->image()), "xie");
    EXPECT_TRUE(cell->collectBtn->isHidden());
    EXPECT_TRUE(cell->commentBtn->isHidden());

    auto material =
        JsonModel::modelOfClass<MyClassDetailModel>(Value::Dictionary{{"FileName", "函数单元测试"},
                                                                      {"className", "高一数学提高班"},
                                                                      {"EndDate", "2016-03-04 08:00:00"},
                                                                      {"IsView", 1},
                                                                      {"HasStored", 1}});
    cell->bindModel(Value(ObjectPtr(material)));
    EXPECT_EQ(cell->limitLabel->text(), "2016-03-04 08:00:00");
    EXPECT_EQ(cell->subjectLabel->text(), KAVOUtil::returnSujectByClassName("高一数学提高班"));
    EXPECT_EQ(imageName(cell->headImageView->image()), "yipinggu");
    EXPECT_FALSE(cell->collectBtn->isHidden());
    EXPECT_TRUE(cell->collectBtn->isSelected());
}
