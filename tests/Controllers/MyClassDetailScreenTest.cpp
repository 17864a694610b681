/*
 * Checks how the class detail screen turns the school's list of class materials into rows, and
 * what a tap on a row opens: a movie page, an audio page, a document page or, for a test, a popup.
 * A scripted server gives the replies, so a test first calls open(), which scripts the list,
 * builds the view model and shows the screen, and then drives it by taps, searches and returns.
 * The helpers read the screen from a field that open() fills. Results are checked on the opened
 * page's view model, on the rows and on the requests the server recorded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Controllers/MyClass/MyClassDetailViewController.h"
#include "Controllers/PageOpeningFixture.h"
#include "Models/Items/MovieDetailModel.h"
#include "View-Models/Data/DataDetailViewModel.h"
#include "View-Models/Movie/AudioViewModel.h"
#include "View-Models/Movie/MovieDetailViewModel.h"
#include "View-Models/Testing/ExamViewModel.h"
#include "Views/TestPopView.h"
#include "demo-school/SchoolServices.h"
#include "support/ValuePrinting.h"

namespace {

// A material of class C1601; tests change what they need.
Value::Dictionary material(int id, int fileType, const std::string& extension) {
    // The two ids lie a thousand apart so that a check can tell which one was used: id 2 gives
    // FileId 2 and SourceId 1002. FilePath, SystemName and the extension join into the file's
    // address, such as /class/C1601/m2.mp3. In these tests FileType 2 opens as a video, 3 as a
    // test, and 1 as audio or a document by its extension.
    return Value::Dictionary{{"FileId", id},
                             {"SourceId", id + 1000},
                             {"FileName", "资料" + std::to_string(id)},
                             {"FileType", fileType},
                             {"ExtenName", extension},
                             {"ClassCode", "C1601"},
                             {"className", "高一数学提高班"},
                             {"FilePath", "/class/C1601/"},
                             {"SystemName", "m" + std::to_string(id)},
                             {"CommentedCount", 1},
                             {"StoredCount", 2},
                             {"PraisedCount", 3},
                             {"HasStored", 0},
                             {"HasPraised", 0},
                             {"IsView", 0},
                             {"ViewCount", 4}};
}

// The class detail of 高一数学提高班 in the app's navigation.
class MyClassDetailScreenTest : public PageOpeningFixture {
protected:
    void SetUp() override {
        PageOpeningFixture::SetUp();
        // The play id echoes the id that was asked for, so "cc-1" on the opened page proves the
        // request carried the FileId; the SourceId would have given "cc-1001".
        server.reply("/Index", "GetVideoDetailInfoByVideoId", [](const RecordedRequest& request) {
            std::string id = request.field("videoId").value_or("");
            return courseReply(Value::Dictionary{
                {"data", Value::Dictionary{{"id", id}, {"cc_image_0", ""}, {"cc_id", "cc-" + id}}}});
        });
    }

    // The list reply is scripted before the screen is shown, because showing it starts the load
    // that settle() waits for. The class code and name set here are what the opened pages are
    // later expected to carry.
    void open(const Value& materials) {
        server.reply("/Index", SchoolServices::kClassMaterials, courseReply(materials));
        auto model = create<MyClassDetailViewModel>(app->services);
        model->classCode = "C1601";
        model->name = "高一数学提高班";
        model->title.set("高一数学提高班");
        model->classNameOfClass = "高一数学提高班";
        screen = std::make_shared<MyClassDetailViewController>(model);
        show(screen);
        settle();
    }
    MyClassDetailViewModel& detail() const { return *screen->viewModel(); }
    void settle() { PageOpeningFixture::settle({detail().requestDataCommand.get()}); }
    std::shared_ptr<KAVOViewModel> openRow(int section) {
        return PageOpeningFixture::openRow(screen, section);
    }
    void comeBack() { comeBackTo(screen); }
    std::shared_ptr<MyClassDetailModel> row(int section) const {
        return detail().dataSource.get()->at(section).at(0).objectAs<MyClassDetailModel>();
    }
    // Picks the read logs out of the other /Resource requests. The list covers the whole test so
    // far, so callers compare its size with an earlier one.
    std::vector<RecordedRequest> readLogs() const {
        std::vector<RecordedRequest> logs;
        for (const auto& request : requestsTo("/Resource"))
            if (request.operation() == "AddResourceReadStatusLog") logs.push_back(request);
        return logs;
    }

    // Null until open() has run; detail(), settle(), row() and the navigation helpers all depend
    // on it.
    std::shared_ptr<MyClassDetailViewController> screen;
};

}  // namespace

// The views left are the limit minus the views used, 3 - 5 = -2, and are not cut off at zero. The
// movie takes its videoId from FileId and its classVideoId from SourceId.
TEST_F(MyClassDetailScreenTest, AVideoOpensWithTheViewsLeftEvenBelowZero) {
    Value::Dictionary video = material(1, 2, "mp4");
    video["LimitViewCount"] = 3;
    video["MyViewCount"] = 5;
    open(Value::Array{video});
    EXPECT_EQ(screen->tableView()->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)).size.height,
              154);

    auto page = std::dynamic_pointer_cast<MovieDetailViewModel>(openRow(0));
    ASSERT_TRUE(page);
    auto movie = page->params()["movieDetailModel"].objectAs<MovieDetailModel>();
    ASSERT_TRUE(movie);
    EXPECT_EQ(movie->lessViewCount, -2);
    EXPECT_EQ(movie->attribute, "class");
    EXPECT_EQ(movie->videoId, "1");
    EXPECT_EQ(movie->classVideoId, "1001");
    EXPECT_EQ(movie->subscribCode, "C1601");
    EXPECT_EQ(movie->itemClassName, "高一数学提高班");
    EXPECT_EQ(page->from, "class");
    EXPECT_EQ(page->videoId, "cc-1") << "the row's play id";
}

// Audio is exactly "mp3" or "wma"; it logs the class's publication record, the viewer the file.
TEST_F(MyClassDetailScreenTest, FilesOpenByTheirExactExtensionAndLogTheReadTheirPageNeeds) {
    // The second file differs from the first in the case of its extension alone, which is enough
    // to make it a document.
    open(Value::Array{material(2, 1, "mp3"), material(3, 1, "MP3"), material(4, 1, "wma")});
    struct Case {
        int section;
        bool audio;
        std::string file;
        std::string loggedId;
        std::string loggedClass;
    };
    for (const Case& c : std::vector<Case>{{0, true, "m2.mp3", "1002", ""},
                                           {1, false, "m3.MP3", "3", "C1601"},
                                           {2, true, "m4.wma", "1004", ""}}) {
        SCOPED_TRACE(c.file);
        // Counted before the tap, since the log may already be sent while the page opens.
        size_t logged = readLogs().size();
        auto page = openRow(c.section);
        std::string address = server.url("/Resources/files/class/C1601/" + c.file);
        if (c.audio) {
            auto audio = std::dynamic_pointer_cast<AudioViewModel>(page);
            ASSERT_TRUE(audio);
            EXPECT_EQ(audio->resourceUrl, address);
            EXPECT_EQ(audio->attribute, "class");
            EXPECT_EQ(audio->classCode, "C1601");
            EXPECT_EQ(audio->itemClassName, "高一数学提高班");
        } else {
            auto document = std::dynamic_pointer_cast<DataDetailViewModel>(page);
            ASSERT_TRUE(document);
            EXPECT_EQ(document->resourceUrl, address);
            EXPECT_EQ(document->resourcePreviewUrl, server.url("/resource/previewUrl/3"));
        }
        // The log can arrive after the page does, so wait for exactly one more than before; back()
        // is then the log of this tap and not of the previous case.
        runUntil([&] { return readLogs().size() == logged + 1; });
        EXPECT_EQ(readLogs().back().field("resid"), c.loggedId);
        // A log without a class code and one with an empty code compare equal here.
        EXPECT_EQ(readLogs().back().field("classCode").value_or(""), c.loggedClass);
        comeBack();
    }
}

TEST_F(MyClassDetailScreenTest, EveryTapDropsHeldCountersSoATestPopUpCopiesNothingBack) {
    Value::Dictionary overdue = material(6, 3, "");
    overdue["EndDate"] = "2015-06-01 10:00:00";
    open(Value::Array{material(5, 1, "pdf"), overdue});
    openRow(0);
    // Stands for what the opened page would write: the screen and the page share this object, and
    // coming back copies it into the row.
    screen->interactiveModel->commentCount = 7;
    comeBack();
    EXPECT_EQ(row(0)->commentedCount, 7);

    ASSERT_TRUE(ScreenInspector::pickRow(NSIndexPath::indexPathForRow(0, 1)));
    ASSERT_TRUE(screen->testOpener.popup);
    EXPECT_EQ(screen->testOpener.popup->content()->className(), "OverduePopView");
    screen->testOpener.hidePopup();
    // The popup pushed no page to return from, so the appearance step is called directly. Counters
    // still held from the first row would be copied now, and the 7 would turn up where 1 is
    // expected.
    screen->viewWillAppear(false);
    EXPECT_EQ(row(1)->commentedCount, 1) << "the document's counters stay out of the test";
}

TEST_F(MyClassDetailScreenTest, StartingATestOpensItsPageAsAClassTest) {
    Value::Dictionary test = material(8, 3, "");
    // An end date far ahead gives the popup that can start the test; the 2015 date used above
    // gives the overdue one.
    test["EndDate"] = "2099-06-01 10:00:00";
    open(Value::Array{test});
    // The page's userName comes from this stored account, so the name has to be saved before the
    // test is started.
    save([](Context& context) {
        AccountRecord::findFirstByAttribute("userId", kUserId, context)->studentName = "王小卡";
    });
    ASSERT_TRUE(ScreenInspector::pickRow(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(screen->testOpener.popup);
    auto pop = std::dynamic_pointer_cast<TestPopView>(screen->testOpener.popup->content());
    ASSERT_TRUE(pop);
    // Filled in by hand in place of a loaded test. The page count travels on as "Count", and
    // scantronClick() leads to the test page.
    pop->json = "{}";
    pop->pageCount = "12";
    pop->enabelNextButton = true;
    pop->scantronClick();
    runUntil([&] { return navigation()->topViewController() != screen; });

    auto top = std::dynamic_pointer_cast<KAVOViewController>(navigation()->topViewController());
    auto page = top ? std::dynamic_pointer_cast<ExamViewModel>(top->viewModel()) : nullptr;
    ASSERT_TRUE(page);
    const Value& params = page->params();
    EXPECT_EQ(params["userName"], Value("王小卡"));
    EXPECT_EQ(params["examID"], Value("8"));
    EXPECT_EQ(params["title"], Value("资料8"));
    EXPECT_EQ(params["Count"], Value("12"));
    EXPECT_EQ(params["rewrite"],
              (Value::Dictionary{
                  {"SourceId", "1008"}, {"UserType", 1}, {"TestType", "class"}, {"ClassCode", "C1601"}}));
    // The very same object, not an equal copy, so what the test page changes is visible to this
    // screen.
    EXPECT_EQ(params["interactiveModel"].object(), screen->interactiveModel);
}

TEST_F(MyClassDetailScreenTest, ASearchKeepsItsTextOnRefreshAndAnEmptyListSaysSo) {
    open(Value::Array{material(1, 1, "pdf")});
    EXPECT_TRUE(screen->backgroundView->isHidden());

    server.reply("/Index", SchoolServices::kClassMaterials, courseReply(Value::Array{}));
    screen->search("讲义");
    settle();
    EXPECT_EQ(screen->searchBar->text(), "讲义");
    EXPECT_FALSE(screen->backgroundView->isHidden());
    EXPECT_EQ(screen->backgroundView->bacgroundLabel->text(), "暂无内容");

    ASSERT_TRUE(ScreenInspector::pullToRefresh());
    std::vector<RecordedRequest> pages;
    // The server's record is read afresh on each pass, so the list is cleared first or earlier
    // requests would count twice. The three are the opening, the search and the refresh, which
    // makes pages[2] the refresh.
    runUntil([&] {
        pages.clear();
        for (const auto& request : requestsTo("/Index"))
            if (request.operation() == SchoolServices::kClassMaterials) pages.push_back(request);
        return pages.size() == 3;
    });
    settle();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[2].field("filename"), "讲义");
    EXPECT_EQ(pages[2].field("pageindex"), "1");

    // Scripted before the search is cancelled, because cancelling loads the list again and the
    // placeholder must give way to its row.
    server.reply("/Index", SchoolServices::kClassMaterials, courseReply(Value::Array{material(1, 1, "pdf")}));
    screen->cancelSearch();
    settle();
    EXPECT_EQ(screen->searchBar->text(), "");
    EXPECT_EQ(detail().requestModel->filename, "");
    EXPECT_TRUE(screen->backgroundView->isHidden());
}
