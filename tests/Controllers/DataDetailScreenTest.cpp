/*
 * Runs the document viewer against a scripted local server and checks which address its web view
 * loads, when a copy is left in the documents folder, what the read log sends and changes, and how
 * the share sheet toggles. SetUp signs in and scripts the replies, `open` builds the view model
 * and loads the screen, and the waiting helpers turn the run loop until the asynchronous work
 * shows a result. The assertions then look at the recorded requests, the folder and the stored
 * rows. Checks that something did not happen come after `settleDownloads`, since otherwise they
 * could pass simply by looking too early.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Categories/Network/KAVOEngine.h"
#include "Controllers/Data/DataDetailViewController.h"
#include "Models/Items/DataListModel.h"
#include "Models/Items/DataWithNoBindModel.h"
#include "Models/Records/DataListRecord.h"
#include "Platform/Foundation/FileLocations.h"
#include "Utils/KAVOViewModelServicesImpl.h"
#include "support/HomeFixture.h"
#include "support/HostileFiles.h"
#include "support/ReadFile.h"

namespace {

// It opens like a PDF but is 21 bytes of plain text, so it can't be rendered as one. The last test
// in the file counts on this.
constexpr const char* kBody = "%PDF-1.4 the document";

// The viewer opened on one document against the fake school: a signed-in student, the files the
// school serves, and the stored resource rows the read log marks.
class DataDetailScreenTest : public HomeFixture {
protected:
    // The documents folder has to exist even when a test expects it to stay empty, because
    // `documents()` iterates over it and a missing directory makes `directory_iterator` throw.
    void SetUp() override {
        HomeFixture::SetUp();
        signIn(AccountKind{});
        std::filesystem::create_directories(FileLocations::documentsDirectory());
        server.reply("/files/7.pdf", ScriptedReply::raw(200, "application/pdf", kBody));
        // Requested only by `settleDownloads`, so its traffic never counts towards a document's
        // path.
        server.reply("/probe", ScriptedReply::raw(200, "text/plain", "ok"));
    }

    // The source id is the resource id plus 100, so 7 goes with 107. Keeping the two apart means a
    // request that carried the wrong one would fail a field check.
    static Value classResource(int64_t id = 7, const std::string& extension = "pdf") {
        return Value(
            JsonModel::modelOfClass<DataListModel>(Value::Dictionary{{"ResourceId", id},
                                                                     {"SourceId", id + 100},
                                                                     {"Attribute", "class"},
                                                                     {"ClassCode", "C1601"},
                                                                     {"ResourceName", "讲义"},
                                                                     {"ResourceExtension", extension},
                                                                     {"StoredCount", 3},
                                                                     {"PraisedCount", 5}}));
    }

    // The screen as the list opens it, its view loaded and its page load under way.
    std::shared_ptr<DataDetailViewController> open(const Value& item, std::optional<int64_t> resourceId,
                                                   const std::string& extension, const std::string& path) {
        auto counters = ViewInteractiveModel::initWithObject(item.object());
        auto model = create<DataDetailViewModel>(
            services, Value::Dictionary{{"dataListModel", item}, {"interactiveModel", Value(counters)}});
        // Id and extension are set apart from the item's own values, which lets a case give the
        // view model no id at all while the item still carries a number.
        model->title.set("讲义");
        model->resourceUrl = server.url(path);
        model->resourceId = resourceId;
        model->resourceExtension = extension;
        auto screen = std::make_shared<DataDetailViewController>(model);
        // Loading the view starts the page load, so the model's address, id and extension must all
        // be set before this.
        screen->loadViewIfNeeded();
        return screen;
    }
    std::shared_ptr<DataDetailViewController> openClassResource(int64_t id = 7,
                                                                const std::string& extension = "pdf",
                                                                const std::string& path = "/files/7.pdf") {
        return open(classResource(id, extension), id, extension, path);
    }

    // An idle web view alone proves nothing, since it is also idle before its first request.
    // Requiring a recorded request as well lets callers read `loadedRequests()[0]` afterwards.
    void waitForPage(const DataDetailViewController& screen) {
        runUntil([&] {
            return !screen.dataWebView->loadedRequests().empty() && !screen.dataWebView->isLoading();
        });
    }
    // Counts exact path matches since the last `clearRequests()`, page loads and downloads alike.
    size_t requestsFor(const std::string& path) const {
        size_t count = 0;
        for (const auto& request : server.requests()) count += request.path == path ? 1 : 0;
        return count;
    }
    // Replies that arrived before a later one of the same engine have been handled by then.
    void settleDownloads() {
        // The handler writes to this local by reference, so the function waits for the answer
        // before it returns.
        bool answered = false;
        HttpRequest probe;
        probe.url = server.url("/probe");
        KAVOEngine::shareManager().dataTaskWithRequest(std::move(probe),
                                                       [&](HttpResponse) { answered = true; });
        runUntil([&] { return answered; });
    }
    // Directory iteration has no defined order, so comparing the result with a fixed list is only
    // sound for at most one name.
    static std::vector<std::string> documents() {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(FileLocations::documentsDirectory()))
            names.push_back(entry.path().filename().string());
        return names;
    }
    // Returns copies, which stay usable after the server's record is cleared.
    std::vector<RecordedRequest> requestsOf(const std::string& operation) const {
        std::vector<RecordedRequest> found;
        for (const auto& request : server.requests())
            if (request.operation() == operation) found.push_back(request);
        return found;
    }

    KAVOViewModelServicesPtr services = std::make_shared<KAVOViewModelServicesImpl>();
};

TEST_F(DataDetailScreenTest, FirstOpeningShowsTheAddressAndLeavesACopyTheSecondOpeningShows) {
    auto first = openClassResource();
    waitForPage(*first);
    EXPECT_EQ(first->dataWebView->loadedRequests()[0].url, server.url("/files/7.pdf"));
    EXPECT_FALSE(first->hasCache);
    auto copy = FileLocations::documentsDirectory() / "7.pdf";
    // Waits for the full content and not just for the file to exist. A missing file reads as an
    // empty optional, which compares unequal and keeps the loop going.
    runUntil([&] { return readFile(copy) == std::optional<std::string>(kBody); });

    // Drops the first opening's page load and download, so the zero expected below speaks for the
    // second opening alone.
    server.clearRequests();
    auto second = openClassResource();
    waitForPage(*second);
    EXPECT_TRUE(second->hasCache);
    EXPECT_EQ(second->dataWebView->loadedRequests()[0].url, "file://" + copy.string());
    settleDownloads();
    EXPECT_EQ(requestsFor("/files/7.pdf"), 0u);
}

// The helper gets the copy's path, a place outside the folder, the name expected for the n-th item
// moved aside, and the steps to run. Those steps open the viewer twice: the first must not take
// what lies there for a cached copy, and the second must find the fresh download.
TEST_F(DataDetailScreenTest, AnythingButAFileInTheCopysPlaceIsMovedAsideAndTheDocumentDownloadedAgain) {
    const auto copy = FileLocations::documentsDirectory() / "7.pdf";
    const auto outside = directory.path() / "outside" / "notes.pdf";
    expectEachMovedAsideAndReplaced(
        copy, outside, "not the document", [&](int n) { return brokenAside(copy, n); },
        [&] {
            auto first = openClassResource();
            waitForPage(*first);
            EXPECT_FALSE(first->hasCache);
            EXPECT_EQ(first->dataWebView->loadedRequests()[0].url, server.url("/files/7.pdf"));
            // `symlink_status` does not follow links, so a link leading to a file with the right
            // bytes is not mistaken for the replaced copy.
            runUntil([&] {
                return std::filesystem::symlink_status(copy).type() == std::filesystem::file_type::regular &&
                       readFile(copy) == std::optional<std::string>(kBody);
            });
            auto second = openClassResource();
            waitForPage(*second);
            EXPECT_TRUE(second->hasCache) << "the copy downloaded again shows";
        });

    // A folder there is left alone, and nothing of the document is kept.
    for (const auto& entry : std::filesystem::directory_iterator(FileLocations::documentsDirectory()))
        std::filesystem::remove_all(entry.path());
    // The folder was emptied just before, so the listing at the end can be compared with exactly
    // one name.
    placeHostile(copy, Hostile::Folder, outside, "");
    auto screen = openClassResource();
    waitForPage(*screen);
    runUntil([&] { return requestsFor("/files/7.pdf") > 0; });
    settleDownloads();
    EXPECT_FALSE(screen->hasCache);
    EXPECT_EQ(screen->dataWebView->loadedRequests()[0].url, server.url("/files/7.pdf"));
    // A single entry shows that neither a renamed folder nor a partial download was left beside
    // it.
    EXPECT_EQ(documents(), std::vector<std::string>{"7.pdf"});
    EXPECT_TRUE(std::filesystem::is_directory(copy));
}

// The cases fail for different reasons: an extension that does not form a plain file name, one of
// eleven characters, an absent id, and a 404. The last has a usable id and extension, so the
// failed reply is the only thing that keeps `8.pdf` from being written.
TEST_F(DataDetailScreenTest, LeavesNoCopyForAnUnsafeExtensionAMissingIdOrAFailedDownload) {
    server.reply("/files/gone.pdf", ScriptedReply::raw(404, "text/html", "<h1>Not Found</h1>"));
    // The page's own load is the one request each makes: a failed page downloads nothing.
    struct Case {
        const char* name;
        std::optional<int64_t> id;
        const char* extension;
        const char* path;
        size_t requests;
    };
    const Case cases[] = {
        {"extension leaving the folder", 7, "../x", "/files/7.pdf", 1},
        {"extension too long", 7, "abcdefghijk", "/files/7.pdf", 1},
        {"no id", std::nullopt, "pdf", "/files/7.pdf", 1},
        {"not found", 8, "pdf", "/files/gone.pdf", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        // The item needs some number, so a missing id becomes 0 there, while the view model
        // receives the empty optional that the case is about.
        auto screen = open(classResource(c.id.value_or(0), c.extension), c.id, c.extension, c.path);
        waitForPage(*screen);
        // Reaching the expected count is not enough, as one more request could still follow. The
        // count is therefore taken again after settling.
        runUntil([&] { return requestsFor(c.path) == c.requests; });
        settleDownloads();
        EXPECT_EQ(requestsFor(c.path), c.requests);
        EXPECT_TRUE(documents().empty());
        EXPECT_FALSE(screen->view()->viewWithTag(KAVOHudUtils::kLoadingTag));
    }
}

// The item's kind decides the operation, the id sent and the column that finds the stored row. A
// class resource goes by resource id: it carries source id 107 while its row has 9, so only
// `resourceId` 7 can match. Channel files go by source id.
TEST_F(DataDetailScreenTest, ReadLogTellsTheSchoolByTheItemsKindAndMarksTheCountersAndTheStoredRow) {
    save([](Context& context) {
        auto row = DataListRecord::createEntity(context);
        row->myId = kUserId;
        row->resourceId = 7;
        row->sourceId = 9;
        auto other = DataListRecord::createEntity(context);
        other->myId = kUserId;
        other->resourceId = 31;
        other->sourceId = 2601;
    });
    struct Case {
        const char* name;
        Value item;
        const char* operation;
        RecordedRequest::Pairs fields;
        const char* storedKey;
        int64_t storedId;
    };
    // Its two ids differ, and the log must send 2601 as `subFileId`, not 31.
    auto subscribedFile = Value(JsonModel::modelOfClass<DataListModel>(
        Value::Dictionary{{"ResourceId", 31}, {"SourceId", 2601}, {"Attribute", "subscription"}}));
    auto unboundFile =
        Value(JsonModel::modelOfClass<DataWithNoBindModel>(Value::Dictionary{{"SubScriberFileId", 9}}));
    const Case cases[] = {
        {"class resource",
         classResource(),
         "AddResourceReadStatusLog",
         {{"resid", "7"},
          {"schoolId", "12"},
          {"studentcode", "S2016001"},
          {"classCode", "C1601"},
          {"fromSource", "kavo"}},
         "resourceId",
         7},
        {"channel file in the resource list",
         subscribedFile,
         "AddSubScriberFileViewHistory",
         {{"userId", kUserId}, {"userType", "1"}, {"subFileId", "2601"}},
         "sourceId",
         2601},
        {"channel file without a student code",
         unboundFile,
         "AddSubScriberFileViewHistory",
         {{"userId", kUserId}, {"userType", "1"}, {"subFileId", "9"}},
         "sourceId",
         9},
    };
    // Both operations are ready to answer in each case, so the recorded requests alone tell which
    // one the viewer chose.
    const char* logs[][2] = {{"/Resource", "AddResourceReadStatusLog"},
                             {"/Subscrib", "AddSubScriberFileViewHistory"}};
    for (const auto& [path, operation] : logs)
        server.reply(path, operation,
                     ScriptedReply::json(Value::Dictionary{{"State", 1}, {"Error", ""}, {"Data", Value()}}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        // The view model is given id 7 in all three cases, so the 2601 and 9 expected for channel
        // files can only come from the item.
        auto screen = open(c.item, 7, "pdf", "/files/7.pdf");
        auto counters = screen->detailViewModel()->interactiveModel;
        // The counter turns to 1 once the reply has been accepted, so by then the request is on
        // record.
        runUntil([&] { return counters->isRead == std::optional<int64_t>(1); });
        auto sent = requestsOf(c.operation);
        ASSERT_EQ(sent.size(), 1u);
        for (const auto& [name, value] : c.fields) EXPECT_EQ(sent[0].field(name), value) << name;
        // This save changes nothing itself; it matters for its place in the order, ahead of the
        // lookup that reads the row.
        save([](Context&) {});
        auto row = DataListRecord::findFirstWithPredicate(Predicate::predicateWithFormat(
            std::string(c.storedKey) + " = %@ AND myId = %@", std::to_string(c.storedId), kUserId));
        ASSERT_TRUE(row);
        EXPECT_EQ(row->isRead, 1);
    }
}

// The reply arrives with HTTP success but `State` 0, so the refusal has to be read from the body.
TEST_F(DataDetailScreenTest, RefusedReadLogChangesNothing) {
    save([](Context& context) {
        auto row = DataListRecord::createEntity(context);
        row->myId = kUserId;
        row->resourceId = 7;
    });
    server.reply("/Resource", "AddResourceReadStatusLog",
                 ScriptedReply::json(Value::Dictionary{{"State", 0}, {"Error", "失败"}, {"Data", Value()}}));

    auto screen = openClassResource();
    // The request is recorded before its reply has been handled. Settling afterwards gives the
    // refusal time to take effect, without which the checks below would prove little.
    runUntil([&] { return requestsOf("AddResourceReadStatusLog").size() == 1; });
    settleDownloads();
    save([](Context&) {});

    // Accepts an unset counter as well as 0; only a read mark is ruled out.
    EXPECT_NE(screen->detailViewModel()->interactiveModel->isRead, std::optional<int64_t>(1));
    EXPECT_EQ(DataListRecord::findFirstByAttribute("resourceId", Value(int64_t{7}))->isRead, 0);
}

// The first tap creates the sheet, the second hides it and the third shows it again. The final
// pointer comparison proves that no second sheet replaced it.
TEST_F(DataDetailScreenTest, ShareMakesOneSheetThatFurtherTapsHideAndShow) {
    auto screen = openClassResource();
    waitForPage(*screen);

    screen->shareAction();
    auto sheet = screen->shareView;
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->superview(), screen->view());
    EXPECT_FALSE(sheet->isHidden());
    EXPECT_EQ(sheet->resourceId, "7");
    screen->shareAction();
    EXPECT_TRUE(sheet->isHidden());
    screen->shareAction();
    EXPECT_FALSE(sheet->isHidden());
    EXPECT_EQ(screen->shareView, sheet);
}

}  // namespace

// The `.doc` case is served as `text/html`, so its copy `9.doc` must still show as a web page with
// title and text, although a file name alone would suggest otherwise. The PDF case expects an
// empty title and the single line "application/pdf, 21 bytes".
TEST_F(DataDetailScreenTest, TheKeptCopyShowsAsTheTypeItsReplyGaveWhateverItsName) {
    const std::string lesson = "<title>第一课</title><p>讲义正文</p>";
    server.reply("/files/9.doc", ScriptedReply::raw(200, "text/html; charset=utf-8", lesson));
    const struct Case {
        int64_t id;
        const char* extension;
        const char* path;
        std::string body;
        std::string title;
        std::vector<std::string> text;
    } cases[] = {
        // No PDF poppler can read: named by its type and size, not read as a page.
        {7, "pdf", "/files/7.pdf", kBody, "", {"application/pdf, " + std::to_string(std::string(kBody).size()) + " bytes"}},
        {9, "doc", "/files/9.doc", lesson, "第一课", {"讲义正文"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto first = openClassResource(c.id, c.extension, c.path);
        waitForPage(*first);
        auto copy = FileLocations::documentsDirectory() / (std::to_string(c.id) + "." + c.extension);
        runUntil([&] { return readFile(copy) == std::optional<std::string>(c.body); });

        auto second = openClassResource(c.id, c.extension, c.path);
        waitForPage(*second);
        // Stops here if no copy was found, because the checks below would then describe the page
        // loaded from the server.
        ASSERT_TRUE(second->hasCache);
        EXPECT_EQ(second->dataWebView->pageTitle(), c.title);
        EXPECT_EQ(second->dataWebView->pageText(), c.text) << "a document is not read as a page";
    }
}
