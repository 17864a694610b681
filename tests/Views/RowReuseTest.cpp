/*
 * Checks that table rows carry nothing over from the item they showed before. Each test describes
 * the kinds of item a row class can show, as a binding function plus the lines expected on screen.
 * For a kind, a one-row table is laid out in the window and its row turned into text: the
 * description a person would read, and a dump of the views' state. A fresh row's description is
 * compared with the expected lines, then its full text with that of a row that showed another kind
 * first. Builder functions supply the items.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Controllers/MyClassmates/MyClassmatesViewController.h"
#include "Controllers/MyTeachers/MyTeachersViewController.h"
#include "Models/Comment.h"
#include "Models/Items/DataListModel.h"
#include "Models/Items/DataWithNoBindModel.h"
#include "Models/Items/ExamListModel.h"
#include "Models/Items/MovieListModel.h"
#include "Models/Items/MyClassDetailModel.h"
#include "Models/Items/MyFileStore.h"
#include "Models/Items/SubscribeDetailModel.h"
#include "Models/MyClassmate.h"
#include "Models/MyTeacher.h"
#include "Platform/Chat/ChatBuiltInContents.h"
#include "Platform/ChatUI/ChatMessageCell.h"
#include "Platform/UIKit/ScreenDescription.h"
#include "Platform/UIKit/UITableView.h"
#include "View-Models/MyClass/MyClassDetailViewModel.h"
#include "View-Models/Subscribe/SubscribeDetailViewModel.h"
#include "Views/ListUniversalTableViewCell.h"
#include "Views/MovieDetailTableViewCell.h"
#include "Views/MyCollectionTableViewCell.h"
#include "Views/MyTeacherListTableViewCell.h"
#include "Views/RelationshipTableViewCell.h"
#include "Views/TestingTableViewCell.h"
#include "support/RecordingServices.h"
#include "support/WidgetFixture.h"

namespace {

// One kind of item a row class shows, how its list binds it into a row, and every text and
// picture the row then shows, each as the terminal's description line of it in reading order.
struct RowKind {
    std::string name;
    // Called anew for each table that shows the kind, so it has to keep its item alive and leave
    // it unchanged between calls.
    std::function<void(UITableViewCell& row, const NSIndexPath& indexPath)> bind;
    // Starts with the row's own line, "row 0". The joined lines are compared whole, so a line too
    // many fails just as a missing one does.
    std::vector<std::string> seen;
};

// A list of one row that shows whichever kind it is told to, as the app's lists bind them.
class OneRowList : public Object, public UITableViewDataSource {
public:
    explicit OneRowList(std::string identifier) : identifier_(std::move(identifier)) {}

    int tableViewNumberOfRowsInSection(UITableView&, int) override { return 1; }
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& table,
                                                                    const NSIndexPath& indexPath) override {
        // Gives either a new row of the registered class or the one used before, with its old
        // content still on it; the second case is what these tests are about.
        auto row = table.dequeueReusableCellWithIdentifier(identifier_, indexPath);
        shown->bind(*row, indexPath);
        return row;
    }

    // Not owned. It has to be set before the table first asks for a row, and the kind has to live
    // until that layout is done.
    const RowKind* shown = nullptr;

private:
    std::string identifier_;
};

std::string colourText(const UIColor& colour) {
    // Three decimals hide rounding noise between colours that look the same.
    char text[64];
    std::snprintf(text, sizeof text, "%.3f,%.3f,%.3f,%.3f", colour.red(), colour.green(), colour.blue(),
                  colour.alpha());
    return text;
}

std::string rectText(CGRect r) {
    char text[96];
    // %g drops trailing zeros, so a row at the top reads as 0,0 320x160; other values keep six
    // significant digits.
    std::snprintf(text, sizeof text, "%g,%g %gx%g", r.origin.x, r.origin.y, r.size.width, r.size.height);
    return text;
}

// What the description leaves out but a later change of the row would bring out: each view's
// place, visibility, colours and layer, a label's text and colour, a picture's name, a control's
// states.
void writeState(const UIView& view, int depth, std::string& out) {
    // Two spaces for each level show in a failed comparison which view contains which. Hidden
    // views are written too, so old content left in one makes a reused row differ from a fresh one
    // even though nobody sees it.
    out += std::string(static_cast<size_t>(depth) * 2, ' ') + view.className() + " " + rectText(view.frame()) +
           (view.isHidden() ? " hidden" : "") + " alpha " + std::to_string(view.alpha()) + " bg " +
           colourText(view.backgroundColor()) + " layer " + std::to_string(view.layer().cornerRadius) + "/" +
           std::to_string(view.layer().borderWidth);
    // These checks are separate ifs rather than a chain, so a view that fits more than one of the
    // types gets the part for each.
    if (auto* label = dynamic_cast<const UILabel*>(&view))
        out += " text \"" + label->text() + "\" " + colourText(label->textColor());
    // The address is written beside the name, since a leftover portrait address can hide behind
    // the same placeholder picture.
    if (auto* image = dynamic_cast<const UIImageView*>(&view))
        out += " image \"" + (image->image() ? image->image()->name() : std::string()) + "\" url \"" +
               image->imageURL() + "\"";
    if (auto* control = dynamic_cast<const UIControl*>(&view))
        out += std::string(control->isEnabled() ? " enabled" : " disabled") +
               (control->isSelected() ? " selected" : "");
    out += "\n";
    // Children follow in the order the parent holds them, so a reused row that adds, drops or
    // reorders views differs as well.
    for (const auto& child : view.subviews()) writeState(*child, depth + 1, out);
}

// A row as a list shows it: the lines a person reads, and those with the views' state.
struct ShownRow {
    // Checked against the lines written out for the kind.
    std::string seen;
    // Checked between a fresh row and a reused one; it has the description's full text in front of
    // the state dump.
    std::string whole;
};

// One line after another, as a failed comparison shows the lines that differ.
std::string joinedLines(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) joined += line + "\n";
    return joined;
}

class RowReuseTest : public WidgetTest {
protected:
    // The row a list shows for `kind`: with `before` shown in the same row first, or in a list
    // that showed nothing else.
    template <class Row>
    ShownRow rowShowing(const RowKind& kind, const RowKind* before) {
        // The identifier has to match the one the row class is registered under below. Each call
        // builds its own list and table, so `before` is the only history the row can have.
        auto list = std::make_shared<OneRowList>("Row");
        auto table = std::make_shared<UITableView>(CGRectMake(0, 0, 320, 568), UITableViewStyle::Plain);
        table->registerClass<Row>("Row");
        table->setRowHeight(160);
        window->addSubview(table);
        // Chosen before the data source is set, because the table fetches its row through this
        // pointer.
        list->shown = before ? before : &kind;
        table->setDataSource(list);
        table->layoutIfNeeded();
        // The reload binds the second kind under the same identifier, so the table can hand out
        // the row that already shows the first.
        if (before) {
            list->shown = &kind;
            table->reloadData();
            table->layoutIfNeeded();
        }
        auto row = table->cellForRowAtIndexPath({0, 0});
        EXPECT_TRUE(row);
        // An ASSERT needs a function that returns void, so a missing row is reported by the EXPECT
        // above and an empty result goes back to the caller.
        if (!row) return {};
        ScreenDescription description;
        row->describeTree(description);
        ShownRow shown;
        for (const auto& line : description.lines()) shown.seen += line.text + "\n";
        writeState(*row, 0, shown.whole);
        shown.whole = description.text() + shown.whole;
        // Keeps tables from piling up in the window: a list of 13 kinds goes through 13 fresh
        // tables and 13 * 13 reused ones, 182 in all.
        table->removeFromSuperview();
        return shown;
    }

    // Each kind shows all its item gives it in a list that showed nothing else, and looks the
    // same shown after each other kind.
    template <class Row>
    void expectEachKindShowsAsInAFreshList(const std::vector<RowKind>& kinds) {
        for (const RowKind& kind : kinds) {
            // The fresh row is the yardstick for the reused ones. It is held against the written
            // lines first, since otherwise a row that is wrong in the same way both times would
            // pass.
            ShownRow fresh = rowShowing<Row>(kind, nullptr);
            EXPECT_EQ(fresh.seen, joinedLines(kind.seen)) << kind.name;
            // Runs over the kind itself too, so binding the same item twice in one row must change
            // nothing. Each pair is tried in both orders, because a row may clean up after one
            // kind but not after the other.
            for (const RowKind& before : kinds) {
                SCOPED_TRACE(before.name + " then " + kind.name);
                EXPECT_EQ(rowShowing<Row>(kind, &before).whole, fresh.whole);
            }
        }
    }
};

// The cover table of the lists that show videos: one video's lookup still under way, one answered
// without a cover.
const Value kCovers = Value::Dictionary{{"v-class", ""}, {"52", Value::Array{Value(), "cc-52"}}};

// `list` is the view model of the page that lists the item, whose name a page's rows show.
template <class Item>
RowKind studyKind(std::string name, std::shared_ptr<Item> item, KAVOViewModelPtr list,
                  std::vector<std::string> seen) {
    // The binding captures by value, so the item and the page's view model live as long as the
    // kind does.
    return {std::move(name),
            [item, list](UITableViewCell& row, const NSIndexPath& indexPath) {
                // A cast to a reference throws for any other row class, so a wrongly registered
                // row ends the test with an error.
                auto& study = dynamic_cast<ListUniversalTableViewCell&>(row);
                // The view model goes in before the item: the items of channel and class pages are
                // built here without a name, and the row shows the page's name instead.
                study.setMyViewModel(list);
                study.bindModel(Value(ObjectPtr(item)));
                study.setIndexPath(indexPath);
                // Passed for each kind, video or not, and after the item, whose id picks the
                // entry: v-class for the class video, 52 for a file of type 2.
                study.setVideoInfo(kCovers);
            },
            std::move(seen)};
}

// The attribute chooses between two sets of background pictures: colour 3 shows as circle_10 for a
// class and as cheng for a subscription. Praised, stored and read are all 1, and the expected rows
// have zanclick, a selected shoucangshixin and no hongdian.
std::shared_ptr<DataListModel> resource(const char* attribute) {
    auto m = std::make_shared<DataListModel>();
    m->attribute = attribute;
    m->classname = "高一数学提高班";
    m->resourceName = "函数讲义";
    m->resourceExtension = "pdf";
    m->resourceTypeName = "讲义";
    // The study row shows only the date part, with slashes: 2016/03/01.
    m->createTime = "2016-03-01 08:00:00";
    m->keyColor = "3";
    m->keyWord = "数";
    m->viewCount = 12;
    m->commentedCount = 4;
    m->praisedCount = 6;
    m->hasPraised = 1;
    m->hasStored = 1;
    m->isRead = 1;
    return m;
}

// Leaves praised and read unset, the opposite of resource(), so a row that goes from one to the
// other has to switch the praise picture and the hongdian mark in both directions.
std::shared_ptr<MovieListModel> video(const char* attribute) {
    auto m = std::make_shared<MovieListModel>();
    m->attribute = attribute;
    // Gives v-class, which the cover table holds, and v-subscription, which it does not.
    m->videoId = std::string("v-") + attribute;
    m->videoName = "牛顿第一定律";
    m->classname = "高一物理同步班";
    m->createTime = "2016-02-01 08:00:00";
    m->keyColor = "5";
    m->keyWord = "物";
    m->viewCount = 30;
    // Of 5 views 1 is used, which leaves 4; the class row shows that as 3+. The channel row shows
    // the total of 30 views instead.
    m->limitViewCount = 5;
    m->myViewCount = 1;
    m->commentedCount = 2;
    m->praisedCount = 3;
    return m;
}

// Holds what channel files, channel page files and class materials have in common. Type 1 is a
// document, 2 a video and 3 a test. The type is part of the id and the name, so a title left over
// from another type shows up in the comparison.
template <class File>
std::shared_ptr<File> file(int64_t fileType) {
    auto m = std::make_shared<File>();
    // Gives 51, 52 and 53. Of these only 52, the video, has an entry in the cover table.
    m->fileId = 50 + fileType;
    m->fileType = fileType;
    m->fileName = "受力分析专题" + std::to_string(fileType);
    m->extenName = "doc";
    m->viewCount = 8;
    // 9 views allowed less 2 used leaves 7, which the class video's row shows as 3+.
    m->limitViewCount = 9;
    m->myViewCount = 2;
    m->commentedCount = 1;
    m->praisedCount = 4;
    // Only the document counts as viewed: its rows lack hongdian, while those of videos and tests
    // have it.
    m->isView = fileType == 1 ? 1 : 0;
    return m;
}

// Carries the channel's name itself, as its rows are bound without a page's view model. The
// keyword has two characters where those of the other items have one.
std::shared_ptr<DataWithNoBindModel> channelFile(int64_t fileType) {
    auto m = file<DataWithNoBindModel>(fileType);
    m->name = "物理名师订阅号";
    m->shareTime = "2016-03-02 08:00:00";
    m->keyColor = 2;
    m->keyWord = "高物";
    return m;
}

// Sets no channel name, so the row has to take 化学名师订阅号 from the page. The end date appears in the
// test row only; the study row's expected lines leave it out.
std::shared_ptr<SubscribeDetailModel> pageFile(int64_t fileType) {
    auto m = file<SubscribeDetailModel>(fileType);
    m->shareTime = "2016-03-03 08:00:00";
    m->keyColor = 7;
    m->keyWord = "化";
    m->endDate = "2016-03-15 22:00:00";
    return m;
}

// Sets no name, keyword or colour. The expected rows still show the page's name with 物 on
// circle_2, so the row has to get these from somewhere other than the item.
std::shared_ptr<MyClassDetailModel> material(int64_t fileType) {
    auto m = file<MyClassDetailModel>(fileType);
    m->createTime = "2016-03-04 08:00:00";
    m->endDate = "2016-03-15 22:00:00";
    return m;
}

// Read is the text "1" here, not a number, and there is no praise count. The expected rows
// accordingly have no hongdian, and the word 赞 stands where a count would.
std::shared_ptr<ExamListModel> exam(const char* attribute) {
    auto m = std::make_shared<ExamListModel>();
    m->attribute = attribute;
    m->examName = "力学小测";
    m->classname = "高一物理同步班";
    // Both dates go into a single label, cut to their date parts: 2016/03/01-2016/03/15.
    m->beginDate = "2016-03-01 08:00:00";
    m->endDate = "2016-03-15 22:00:00";
    m->keyColor = "4";
    m->keyWord = "物";
    m->isRead = "1";
    m->commentedCount = 3;
    return m;
}

// The attribute decides which of the two names a document or video row shows: 高一物理提高班 for a class,
// 物理频道 for a subscription. Both are set on each item, so picking the wrong one is noticed.
std::shared_ptr<MyFileStore> favourite(int64_t fileType, const char* attribute) {
    auto m = std::make_shared<MyFileStore>();
    m->fileType = fileType;
    m->attribute = attribute;
    // The id is text here, 62 for the video, and is used as the key when the test hands the row
    // its cover table.
    m->fileId = "6" + std::to_string(fileType);
    m->fileName = "牛顿定律" + std::to_string(fileType);
    m->itemClassName = "高一物理提高班";
    m->subscribedName = "物理频道";
    m->keyWord = "物";
    m->keyColor = "10";
    m->fileExt = "pdf";
    m->createdDate = "2016-03-01 08:00:00";
    m->endDate = "2016-03-15 22:00:00";
    m->viewCount = 7;
    // Only the video counts as viewed, the reverse of file(): document and test rows show hongdian
    // here, video rows do not.
    m->isView = fileType == 2 ? 1 : 0;
    return m;
}

// The pages that list channel files and class materials, named as their rows show them.
class ListedRowReuseTest : public RowReuseTest {
protected:
    // The names are set by hand, without loading the pages. The channel page's name differs from
    // the one channelFile() gives its items, so a row that confuses page and item shows the wrong
    // text.
    void SetUp() override {
        RowReuseTest::SetUp();
        auto services = std::make_shared<RecordingServices>();
        channelPage = create<SubscribeDetailViewModel>(services);
        channelPage->name = "化学名师订阅号";
        classPage = create<MyClassDetailViewModel>(services);
        classPage->name = "高一物理提高班";
    }

    std::shared_ptr<SubscribeDetailViewModel> channelPage;
    std::shared_ptr<MyClassDetailViewModel> classPage;
};

// Files of one type differ by where they are listed: a document shows the shipin picture without a
// student code but doc on the channel's page, and its channel name comes from the item in one case
// and from the page in the other. Videos disable the comment button, and tests have no picture,
// date or view count. The last item is a Comment, which fills none of the labels, so the row has
// to drop old texts and return to its bare buttons.
TEST_F(ListedRowReuseTest, TheStudyRowShowsEachKindWholeAndAsAFreshRowDoes) {
    expectEachKindShowsAsInAFreshList<ListUniversalTableViewCell>({
        studyKind("class resource", resource("class"), nullptr,
                  {"row 0", R"(image "circle_10")", R"(label "数")", R"(label "函数讲义")",
                   R"(label "高一数学提高班")", R"(image "pdf")", R"(label "2016/03/01")",
                   R"(label "查看12次")", R"(button "4" image "commentclick")",
                   R"(button image "shoucangshixin" selected)", R"(button "6" image "zanclick")"}),
        studyKind("channel resource", resource("subscription"), nullptr,
                  {"row 0", R"(image "cheng")", R"(label "数")", R"(label "函数讲义")",
                   R"(label "高一数学提高班")", R"(image "pdf")", R"(label "2016/03/01")",
                   R"(label "查看12次")", R"(button "4" image "commentclick")",
                   R"(button image "shoucangshixin" selected)", R"(button "6" image "zanclick")"}),
        studyKind("class video", video("class"), nullptr,
                  {"row 0", R"(image "circle_2")", R"(label "物")", R"(label "牛顿第一定律")",
                   R"(label "高一物理同步班")", R"(image "play")", R"(label "2016/02/01")",
                   R"(label "剩余观看3+次")", R"(button "2" image "commentclick" disabled)",
                   R"(button "3" image "zannoclick")", R"(image "hongdian")"}),
        studyKind(
            "channel video", video("subscription"), nullptr,
            {"row 0", R"(image "qing")", R"(label "物")", R"(label "牛顿第一定律")",
             R"(label "高一物理同步班")", R"(image "shipin")", R"(image "play")", R"(label "2016/02/01")",
             R"(label "观看30次")", R"(button "2" image "commentclick" disabled)",
             R"(button image "shoucangkong")", R"(button "3" image "zannoclick")", R"(image "hongdian")"}),
        // Looked up as videos are: a document without an entry shows the placeholder cover.
        studyKind("channel document without a student code", channelFile(1), nullptr,
                  {"row 0", R"(image "dingyueblue")", R"(label "高物")", R"(label "受力分析专题1")",
                   R"(label "物理名师订阅号")", R"(image "shipin")", R"(label "2016/03/02")",
                   R"(label "查看8次")", R"(button "1" image "commentclick")",
                   R"(button image "shoucangkong")", R"(button "4" image "zannoclick")"}),
        studyKind(
            "channel video without a student code", channelFile(2), nullptr,
            {"row 0", R"(image "dingyueblue")", R"(label "高物")", R"(label "受力分析专题2")",
             R"(label "物理名师订阅号")", R"(image "shipin")", R"(image "play")", R"(label "2016/03/02")",
             R"(label "观看8次")", R"(button "1" image "commentclick" disabled)",
             R"(button image "shoucangkong")", R"(button "4" image "zannoclick")", R"(image "hongdian")"}),
        studyKind("channel page document", pageFile(1), channelPage,
                  {"row 0", R"(image "zi")", R"(label "化")", R"(label "受力分析专题1")",
                   R"(label "化学名师订阅号")", R"(image "doc")", R"(label "2016/03/03")",
                   R"(label "查看8次")", R"(button "1" image "commentclick")",
                   R"(button image "shoucangkong")", R"(button "4" image "zannoclick")"}),
        studyKind(
            "channel page video", pageFile(2), channelPage,
            {"row 0", R"(image "zi")", R"(label "化")", R"(label "受力分析专题2")",
             R"(label "化学名师订阅号")", R"(image "shipin")", R"(image "play")", R"(label "2016/03/03")",
             R"(label "观看8次")", R"(button "1" image "commentclick" disabled)",
             R"(button image "shoucangkong")", R"(button "4" image "zannoclick")", R"(image "hongdian")"}),
        studyKind(
            "channel page test", pageFile(3), channelPage,
            {"row 0", R"(image "zi")", R"(label "化")", R"(label "受力分析专题3")",
             R"(label "化学名师订阅号")", R"(button "1" image "commentclick")",
             R"(button image "shoucangkong")", R"(button "4" image "zannoclick")", R"(image "hongdian")"}),
        studyKind("class document", material(1), classPage,
                  {"row 0", R"(image "circle_2")", R"(label "物")", R"(label "受力分析专题1")",
                   R"(label "高一物理提高班")", R"(image "doc")", R"(label "2016/03/04")",
                   R"(label "查看8次")", R"(button "1" image "commentclick")",
                   R"(button image "shoucangkong")", R"(button "4" image "zannoclick")"}),
        studyKind(
            "class video material", material(2), classPage,
            {"row 0", R"(image "circle_2")", R"(label "物")", R"(label "受力分析专题2")",
             R"(label "高一物理提高班")", R"(image "shipin")", R"(image "play")", R"(label "2016/03/04")",
             R"(label "剩余观看3+次")", R"(button "1" image "commentclick" disabled)",
             R"(button "4" image "zannoclick")", R"(image "hongdian")"}),
        studyKind(
            "class test", material(3), classPage,
            {"row 0", R"(image "circle_2")", R"(label "物")", R"(label "受力分析专题3")",
             R"(label "高一物理提高班")", R"(button "1" image "commentclick")",
             R"(button image "shoucangkong")", R"(button "4" image "zannoclick")", R"(image "hongdian")"}),
        studyKind("something else", std::make_shared<Comment>(), nullptr,
                  {"row 0", R"(button "评论" image "commentclick")", R"(button image "shoucangkong")",
                   R"(button "赞" image "zannoclick")", R"(image "hongdian")"}),
    });
}

// The exams marked read show yipinggu, while the unread tests show yiguoqi with hongdian.
// channelFile() sets no end date, so its row has no date label, and a date left from another kind
// would be caught. The favourite is the one kind without buttons, so a row that showed it has to
// bring them back for the next.
TEST_F(ListedRowReuseTest, TheTestRowShowsEachKindWholeAndAsAFreshRowDoes) {
    auto kind = [](std::string name, ObjectPtr item, KAVOViewModelPtr list, std::vector<std::string> seen) {
        return RowKind{std::move(name),
                       [item, list](UITableViewCell& row, const NSIndexPath& indexPath) {
                           auto& test = dynamic_cast<TestingTableViewCell&>(row);
                           // Plain fields rather than setters, filled before bindModel so that
                           // they are in place while it reads the item.
                           test.myViewModel = list;
                           test.indexPath = indexPath;
                           test.bindModel(Value(item));
                       },
                       std::move(seen)};
    };
    expectEachKindShowsAsInAFreshList<TestingTableViewCell>({
        kind("class test", exam("class"), nullptr,
             {"row 0", R"(image "circle_2")", R"(label "物")", R"(label "力学小测")",
              R"(label "2016/03/01-2016/03/15")", R"(image "yipinggu")", R"(button "3" image "commentclick")",
              R"(button image "shoucangkong")", R"(button "赞" image "zannoclick")"}),
        kind("channel test", exam("subscription"), nullptr,
             {"row 0", R"(image "lv")", R"(label "物")", R"(label "力学小测")",
              R"(label "2016/03/01-2016/03/15")", R"(image "yipinggu")", R"(button "3" image "commentclick")",
              R"(button image "shoucangkong")", R"(button "赞" image "zannoclick")"}),
        kind("channel test without a student code", channelFile(3), nullptr,
             {"row 0", R"(image "dingyueblue")", R"(label "高物")", R"(label "受力分析专题3")",
              R"(image "hongdian")", R"(image "yiguoqi")", R"(button "1" image "commentclick")",
              R"(button image "shoucangkong")", R"(button "4" image "zannoclick")"}),
        // A page's test and a class's shows its end as the school wrote it.
        kind("channel page test", pageFile(3), channelPage,
             {"row 0", R"(image "zi")", R"(label "化")", R"(label "受力分析专题3")",
              R"(label "2016-03-15 22:00:00")", R"(image "hongdian")", R"(image "yiguoqi")",
              R"(button "1" image "commentclick")", R"(button image "shoucangkong")",
              R"(button "4" image "zannoclick")"}),
        kind("class material test", material(3), classPage,
             {"row 0", R"(image "circle_2")", R"(label "物")", R"(label "受力分析专题3")",
              R"(label "2016-03-15 22:00:00")", R"(image "hongdian")", R"(image "yiguoqi")",
              R"(button "1" image "commentclick")", R"(button image "shoucangkong")",
              R"(button "4" image "zannoclick")"}),
        kind("favourite test", favourite(3, "subscription"), nullptr,
             {"row 0", R"(image "qianblue")", R"(label "物")", R"(label "牛顿定律3")",
              R"(label "2016/03/01-2016/03/15")", R"(image "hongdian")", R"(image "yiguoqi")"}),
        kind("something else", std::make_shared<Comment>(), nullptr,
             {"row 0", R"(image "hongdian")", R"(button "评论" image "commentclick")",
              R"(button image "shoucangkong")", R"(button "赞" image "zannoclick")"}),
    });
}

// The four kinds cross document and video with class and channel. Class and channel differ in name
// and background, document and video in the picture, the last label and the hongdian mark, so each
// step between kinds changes one of these groups or both.
TEST_F(RowReuseTest, TheFavouritesRowShowsEachKindWholeAndAsAFreshRowDoes) {
    auto kind = [](std::string name, std::shared_ptr<MyFileStore> item, std::vector<std::string> seen) {
        return RowKind{std::move(name),
                       [item](UITableViewCell& row, const NSIndexPath&) {
                           auto& stored = dynamic_cast<MyCollectionTableViewCell&>(row);
                           stored.setMyFileStore(item);
                           // Documents get no such call, unlike in the study row, so
                           // setMyFileStore alone has to clear the cover and the play picture of a
                           // video shown before.
                           if (item->fileType == 2)
                               stored.setVideoInfo(Value::Dictionary{{*item->fileId, ""}});
                       },
                       std::move(seen)};
    };
    expectEachKindShowsAsInAFreshList<MyCollectionTableViewCell>({
        kind("class document", favourite(1, "class"),
             {"row 0", R"(image "circle_2")", R"(label "物")", R"(label "牛顿定律1")",
              R"(label "高一物理提高班")", R"(image "pdf")", R"(label "2016/03/01")", R"(image "hongdian")"}),
        kind("channel document", favourite(1, "subscription"),
             {"row 0", R"(image "qianblue")", R"(label "物")", R"(label "牛顿定律1")", R"(label "物理频道")",
              R"(image "pdf")", R"(label "2016/03/01")", R"(image "hongdian")"}),
        // A video's cover still being looked up.
        kind("class video", favourite(2, "class"),
             {"row 0", R"(image "circle_2")", R"(label "物")", R"(label "牛顿定律2")",
              R"(label "高一物理提高班")", R"(image "play")", R"(label "【订阅】观看7次")"}),
        kind("channel video", favourite(2, "subscription"),
             {"row 0", R"(image "qianblue")", R"(label "物")", R"(label "牛顿定律2")", R"(label "物理频道")",
              R"(image "play")", R"(label "【订阅】观看7次")"}),
    });
}

// The comment has a portrait address and no reply target, the reply the other way round. Both show
// icon_portrait, so an address left from the comment is found only through the url in the state
// dump, while a leftover 回复@王芳 would show in the label's text.
TEST_F(RowReuseTest, TheCommentRowShowsEachCommentWholeAndAsAFreshRowDoes) {
    auto kind = [](std::string name, Value row, std::vector<std::string> seen) {
        // Decoded once from keys such as UserName and ReplyTo, then shared by each row the kind is
        // bound to.
        auto comment = JsonModel::modelOfClass<Comment>(row);
        return RowKind{std::move(name),
                       [comment](UITableViewCell& cell, const NSIndexPath&) {
                           dynamic_cast<MovieDetailTableViewCell&>(cell).setCommentAll(
                               comment, UIImage::imageNamed("icon_portrait"));
                       },
                       std::move(seen)};
    };
    expectEachKindShowsAsInAFreshList<MovieDetailTableViewCell>({
        kind("comment",
             Value::Dictionary{{"Id", 7},
                               {"UserName", "王芳"},
                               {"Comment", "讲得清楚"},
                               {"CreateTime", "2016-03-01 08:00:00"},
                               {"HeaderUrl", "http://127.0.0.1:1/7.png"}},
             {"row 0", R"(image "icon_portrait")", R"(label "王芳")", R"(label "2016-03-01 08:00:00")",
              R"(label "讲得清楚")", R"(button "回复")"}),
        kind("reply",
             Value::Dictionary{{"Id", 8},
                               {"UserName", "李雷"},
                               {"Comment", "同意"},
                               {"ReplyTo", "王芳"},
                               {"CreateTime", "2016-03-02 08:00:00"}},
             {"row 0", R"(image "icon_portrait")", R"(label "李雷")", R"(label "2016-03-02 08:00:00")",
              R"(label "回复@王芳: 同意")", R"(button "回复")"}),
    });
}

// Direction and status decide what stands around the content. In this group conversation a
// received message has a label with the sender's name and a sent one does not. A failed message
// adds the button 发送失败, and one on its way a disabled 发送中. The row's message line names the sender
// in both directions, so 李老师 appears there for sent messages too.
TEST_F(RowReuseTest, TheChatMessageRowShowsEachMessageWholeAndAsAFreshRowDoes) {
    auto kind = [](std::string name, std::shared_ptr<ChatMessageContent> content,
                   ChatMessageDirection direction, ChatSentStatus status, std::vector<std::string> seen) {
        ChatMessage message;
        message.content = std::move(content);
        message.messageDirection = direction;
        message.sentStatus = status;
        message.conversationType = ChatConversationType::Group;
        message.targetId = "C1601";
        message.senderUserId = "rc40001";
        // Name and portrait are set on the model, as the message itself is given only the sender's
        // id.
        auto model = std::make_shared<ChatMessageModel>(message);
        model->senderName = "李老师";
        model->portraitUri = "http://127.0.0.1:1/li.png";
        return RowKind{std::move(name),
                       [model](UITableViewCell& row, const NSIndexPath&) {
                           dynamic_cast<ChatDefaultMessageCell&>(row).setDataModel(model);
                       },
                       std::move(seen)};
    };
    // The same content serves both picture kinds, so a difference between their rows can come only
    // from direction and status.
    auto picture = std::make_shared<ChatImageMessage>();
    picture->imageUri = "http://127.0.0.1:1/board.png";
    expectEachKindShowsAsInAFreshList<ChatDefaultMessageCell>({
        kind("received text", std::make_shared<ChatTextMessage>("明天交作业"), ChatMessageDirection::Receive,
             ChatSentStatus::Sent,
             {"row 0", R"(message "李老师": "明天交作业")", R"(image "default_portrait_msg")",
              R"(label "李老师")", R"(label "明天交作业")"}),
        kind("sent text that failed", std::make_shared<ChatTextMessage>("好的"), ChatMessageDirection::Send,
             ChatSentStatus::Failed,
             {"row 0", R"(message "李老师": "好的")", R"(image "default_portrait_msg")", R"(label "好的")",
              R"(button "发送失败")"}),
        kind("received picture", picture, ChatMessageDirection::Receive, ChatSentStatus::Sent,
             {"row 0", R"(message "李老师": "[图片]")", R"(image "default_portrait_msg")",
              R"(label "李老师")"}),
        kind("sent picture on its way", picture, ChatMessageDirection::Send, ChatSentStatus::Sending,
             {"row 0", R"(message "李老师": "[图片]")", R"(image "default_portrait_msg")",
              R"(button "发送中" disabled)"}),
    });
}

// A teacher or classmate as the IM/class server lists them.
Value listedPerson(const char* name, const char* portrait) {
    // The ids are the same for each person, so only name and portrait can tell two rows apart.
    Value::Dictionary person{
        {"userId", "40001"}, {"code", "T40001"}, {"rongYunId", "rc40001"}, {"topFlag", 1}};
    // A null argument leaves the key out altogether, so the model meets a missing field rather
    // than an empty text.
    if (name) person["name"] = name;
    if (portrait) person["portrait"] = portrait;
    return person;
}

// A person without a name has no label line, so a name left over from the row before shows at
// once. A missing portrait looks like a present one, because the placeholder stands in both; there
// the address in the state dump makes the difference.
TEST_F(RowReuseTest, ThePersonRowsShowEachPersonWholeAndAsAFreshRowDoes) {
    auto pick = [](std::string name, Value json, std::vector<std::string> seen) {
        // Decoded once for each kind; the row then gets the teacher model directly, with no
        // controller in between.
        auto teacher = JsonModel::modelOfClass<MyTeacher>(json);
        return RowKind{std::move(name),
                       [teacher](UITableViewCell& row, const NSIndexPath&) {
                           dynamic_cast<MyTeacherListTableViewCell&>(row).bindObject(teacher);
                       },
                       std::move(seen)};
    };
    expectEachKindShowsAsInAFreshList<MyTeacherListTableViewCell>({
        pick("teacher", listedPerson("李老师", "http://127.0.0.1:1/li.png"),
             {"row 0", R"(image "touxiang")", R"(label "李老师")"}),
        pick("teacher without a portrait", listedPerson("王老师", nullptr),
             {"row 0", R"(image "touxiang")", R"(label "王老师")"}),
        pick("teacher without a name", listedPerson(nullptr, "http://127.0.0.1:1/x.png"),
             {"row 0", R"(image "touxiang")"}),
    });

    // The lists choose the placeholder, so each binds its rows as it does on screen.
    auto services = std::make_shared<RecordingServices>();
    // Both controllers fill the same row class but with different placeholders, teacher_portrait
    // for teachers and set for classmates. A row that passes from one list's item to the other's
    // has to change its picture even when neither person has a portrait.
    auto teachers = std::make_shared<MyTeachersViewController>(create<MyTeachersViewModel>(services));
    auto classmates = std::make_shared<MyClassmatesViewController>(create<MyClassmatesViewModel>(services));
    auto listed = [](std::string name, std::shared_ptr<KAVOTableViewController> list, Value item,
                     std::vector<std::string> seen) {
        // The captured pointer keeps the controller alive until the last binding, which goes
        // through its own configureCell.
        return RowKind{std::move(name),
                       [list, item](UITableViewCell& row, const NSIndexPath& indexPath) {
                           list->configureCell(row, indexPath, item);
                       },
                       std::move(seen)};
    };
    // The two lists take their items in different forms: a teacher as the model object wrapped in
    // a Value, a classmate as the properties of the parsed object.
    auto teacher = [](Value json) { return Value(ObjectPtr(JsonModel::modelOfClass<MyTeacher>(json))); };
    auto classmate = [](Value json) { return MyClassmate::fromJson(json)->properties; };
    expectEachKindShowsAsInAFreshList<RelationshipTableViewCell>({
        listed("teacher", teachers, teacher(listedPerson("李老师", "http://127.0.0.1:1/li.png")),
               {"row 0", R"(image "teacher_portrait")", R"(label "李老师")"}),
        listed("teacher without a portrait", teachers, teacher(listedPerson("王老师", nullptr)),
               {"row 0", R"(image "teacher_portrait")", R"(label "王老师")"}),
        listed("classmate", classmates, classmate(listedPerson("陈一鸣", "http://127.0.0.1:1/chen.png")),
               {"row 0", R"(image "set")", R"(label "陈一鸣")"}),
        listed("classmate without a portrait", classmates, classmate(listedPerson("林小雨", nullptr)),
               {"row 0", R"(image "set")", R"(label "林小雨")"}),
        listed("classmate without a name", classmates,
               classmate(listedPerson(nullptr, "http://127.0.0.1:1/x.png")), {"row 0", R"(image "set")"}),
    });
}

}  // namespace
