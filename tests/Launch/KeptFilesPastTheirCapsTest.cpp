/*
 * Checks that each kind of file the app keeps is refused unread once it is larger than its cap. A
 * case table supplies, for each kind, the path, the cap, the genuine first bytes, the action that
 * makes the app read the file and the expected outcome. The single test body writes those bytes,
 * stretches the file to one byte past the cap, sets a watch on it and runs the action. Outcomes
 * differ: several kinds are moved aside whole, a cached picture is replaced, and a drawing
 * snapshot stays where it is.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "Controllers/Data/DataDetailViewController.h"
#include "Models/Items/DataListModel.h"
#include "Platform/Chat/ChatClient.h"
#include "Platform/Chat/ChatConversationsFileReader.h"
#include "Platform/Crypto/Digest.h"
#include "Platform/Foundation/FileLocations.h"
#include "Platform/Foundation/KeptFile.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Graphics/ImageCoding.h"
#include "Platform/Graphics/ImageHeader.h"
#include "Platform/Http/ImageDownloader.h"
#include "Platform/Security/Keychain.h"
#include "Utils/KAVOViewModelServicesImpl.h"
#include "Views/GraffitiBoard/ImageManger.h"
#include "Views/GraffitiBoard/KeptSnapshots.h"
#include "support/ChatConversationsFile.h"
#include "support/HomeFixture.h"
#include "support/ReadFile.h"
#include "support/ReadWatch.h"

// Named, so that a unity build's batch keeps its names apart from other files'.
namespace KeptFilesPastTheirCaps {

// Holds one conversation, so an empty list after the launch shows that nothing was taken from the
// file.
const std::string kConversations =
    R"({"relayCursor":5,"conversations":[{"type":1,"targetId":"u1","title":"李老师","messages":[]}]})";
const std::string kUserRecord = R"({"userId":"20001"})";
constexpr const char* kDocument = "%PDF-1.4 the document";

// The first `count` bytes of `file`, without reading the rest.
std::string startOf(const std::filesystem::path& file, size_t count) {
    // A file shorter than count gives what it has, and a missing one gives an empty string,
    // because the text is cut to the number of bytes really read.
    std::string bytes(count, '\0');
    std::ifstream in(file, std::ios::binary);
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

// Used for the cached start, for the server's reply and for the comparison at the end, so it
// relies on the encoder giving the same bytes each time.
std::string pngPicture() {
    return UIImagePNGRepresentation(*UIImage::imageWithColor(UIColor::redColor(), {4, 4}));
}

// Declared ahead because the two types need each other: the cases take the fixture as an argument,
// and the fixture is parameterised by the case.
class KeptFilesPastTheirCapsTest;
using CapTest = KeptFilesPastTheirCapsTest;

// A kind of file the app keeps, one byte past its cap: `start` (what such a file begins with, as
// the app wrote it) and a hole up to the cap, so that it costs no disk.
struct PastCapCase {
    const char* name;
    std::filesystem::path (*file)(CapTest& test);
    // The file is made exactly one byte larger than this, the smallest size that has to be
    // refused.
    size_t cap;
    // Also lays out what the person keeps beside the file.
    std::string (*start)(CapTest& test);
    // What a person does that reads the file: a launch, a picture shown, a document opened.
    void (*use)(CapTest& test);
    // What became of the file, at `file`, and of what the person keeps beside it.
    void (*expect)(CapTest& test, const std::filesystem::path& file);
};

void PrintTo(const PastCapCase& c, std::ostream* os) {
    *os << c.name;
}

// A signed-in device whose guide was seen, for every kind of kept file to be met where the app
// reads it.
class KeptFilesPastTheirCapsTest : public HomeFixture, public ::testing::WithParamInterface<PastCapCase> {
public:
    using HomeFixture::kUserId;
    using HomeFixture::runUntil;
    using HomeFixture::server;

    // The documents directory is made here because a case's start function may write into it
    // before the test body has created any directory.
    void SetUp() override {
        HomeFixture::SetUp();
        signIn(AccountKind{});
        markGuideSeen();
        std::filesystem::create_directories(FileLocations::documentsDirectory());
    }
    void TearDown() override {
        // The image manager is shared by the process, so snapshots left by the drawing board case
        // would otherwise be carried into later tests.
        ImageManger::sharedImageManger().removeAllImages();
        HomeFixture::TearDown();
    }

    void relaunch() {
        // A new process reads the settings again.
        UserDefaults::standard().reset();
        app = launch();
        ASSERT_TRUE(app->window && app->window->rootViewController()) << "no first screen";
    }

    // Whether anything read the file so far; asked before the test reads it itself.
    void expectUnread() {
        // Only the first call checks anything: it drops the watch, so that reads by the test
        // itself are not blamed on the app, and later calls find none and pass.
        if (watch) EXPECT_FALSE(watch->wasRead()) << "read past its cap";
        watch.reset();
    }

    // `file` moved to `moved` whole, as it was, and nothing past its cap in its place.
    void expectKeptAside(const std::filesystem::path& file, const std::filesystem::path& moved) {
        // Has to come before startOf() below, which reads the moved file itself.
        expectUnread();
        // The app may already have written a new file at the old path; only one that is still over
        // the cap is wrong.
        EXPECT_FALSE(std::filesystem::exists(file) && std::filesystem::file_size(file) > GetParam().cap);
        ASSERT_TRUE(std::filesystem::is_regular_file(moved)) << moved;
        // The start alone could match a shortened copy. The full size shows that the hole was
        // moved along with it.
        EXPECT_EQ(std::filesystem::file_size(moved), GetParam().cap + 1) << "kept as it was";
        EXPECT_EQ(startOf(moved, start.size()), start);
    }

    size_t requestsFor(const std::string& path) const {
        size_t count = 0;
        for (const auto& request : server.requests()) count += request.path == path ? 1 : 0;
        return count;
    }

    // Kept on the fixture because the outcome is checked in another function than the one that
    // laid the file out; viewer and picture carry results from use to expect in the same way.
    std::string start;
    std::unique_ptr<ReadWatch> watch;
    std::shared_ptr<AppDelegate> app;
    KAVOViewModelServicesPtr services = std::make_shared<KAVOViewModelServicesImpl>();
    std::shared_ptr<DataDetailViewController> viewer;
    std::shared_ptr<UIImage> picture;
};

constexpr const char* kPicturePath = "/portraits/20001.png";
constexpr const char* kDocumentPath = "/files/501.pdf";

// Appends to the whole file name without a separator: 501.pdf with .broken-1 becomes
// 501.pdf.broken-1, in the same directory.
std::filesystem::path keptBeside(const std::filesystem::path& file, const std::string& suffix) {
    std::filesystem::path moved = file;
    moved += suffix;
    return moved;
}

// Each is read where the app reads it; each is refused unread, however large it claims to be, and
// handled as a damaged one is.
const PastCapCase kCases[] = {
    {"the settings", [](CapTest&) { return UserDefaults::storagePath(); }, UserDefaults::maximumFileSize,
     [](CapTest&) { return readFile(UserDefaults::storagePath()).value_or(""); },
     [](CapTest& test) { test.relaunch(); },
     [](CapTest& test, const std::filesystem::path& file) {
         test.expectKeptAside(file, keptBeside(file, ".corrupt"));
         // Settings and keychain are checked against each other: damage to one must not cost what
         // is held in the other.
         EXPECT_EQ(SessionKeychain::accessToken(), "at-20001-secret") << "the keychain is left as it was";
     }},
    {"the keychain", [](CapTest&) { return Keychain::keychainFile(); }, Keychain::maximumFileSize,
     [](CapTest&) { return readFile(Keychain::keychainFile()).value_or(""); },
     [](CapTest& test) { test.relaunch(); },
     [](CapTest& test, const std::filesystem::path& file) {
         test.expectKeptAside(file, keptBeside(file, ".broken-1"));
         EXPECT_EQ(SessionKeychain::rawLogin(), "13812345678") << "the settings are left as they were";
     }},
    {"a chat conversations file", [](CapTest&) { return conversationsFileOf(CapTest::kUserId); },
     ChatConversationsFileReader::largestFile,
     [](CapTest&) {
         // The folder is made here because start runs before the test body creates the file's
         // parent directory, and the user record has to be written beside it.
         const auto folder = conversationsFileOf(CapTest::kUserId).parent_path();
         std::filesystem::create_directories(folder);
         std::ofstream(folder / "user.json") << kUserRecord;
         return kConversations;
     },
     [](CapTest& test) { test.relaunch(); },
     [](CapTest& test, const std::filesystem::path& file) {
         test.expectKeptAside(file, keptBeside(file, ".broken-1"));
         EXPECT_TRUE(ChatClient::shared().getConversationList({ChatConversationType::Private}).empty())
             << "nothing of it was taken";
         EXPECT_EQ(readFile(file.parent_path() / "user.json"), kUserRecord);
     }},
    {"the chat client's record of its user",
     [](CapTest&) { return FileLocations::libraryDirectory() / "Chat" / "user.json"; },
     ChatClient::maximumUserRecordSize,
     [](CapTest&) {
         // The mirror of the case before: now the conversations file is whole and the user record
         // is the one past its cap.
         std::filesystem::create_directories(conversationsFileOf(CapTest::kUserId).parent_path());
         std::ofstream(conversationsFileOf(CapTest::kUserId)) << kConversations;
         return kUserRecord;
     },
     [](CapTest& test) { test.relaunch(); },
     [](CapTest& test, const std::filesystem::path& file) {
         test.expectKeptAside(file, keptBeside(file, ".broken-1"));
         EXPECT_EQ(readFile(conversationsFileOf(CapTest::kUserId)), kConversations)
             << "the conversations are left as they were";
     }},
    {"a cached picture",
     [](CapTest& test) {
         // A cached picture's file name is the hexadecimal SHA-1 of its address. The address
         // depends on the test's server, so the path can only be worked out once the fixture is
         // up.
         const Bytes address = bytesFromString(test.server.url(kPicturePath));
         return FileLocations::cachesDirectory() / "Images" /
                hexadecimalText(sha1Digest(address).value_or(Bytes{}));
     },
     ImageHeader::maximumFileSize, [](CapTest&) { return pngPicture(); },
     [](CapTest& test) {
         test.server.reply(kPicturePath, ScriptedReply::raw(200, "image/png", pngPicture()));
         auto downloader = std::make_shared<ImageDownloader>(FileLocations::cachesDirectory() / "Images");
         bool done = false;
         downloader->load(test.server.url(kPicturePath), CGImageSource::wholePicture,
                          [&test, &done](std::shared_ptr<UIImage> image) {
                              // The result is handed over on the main loop, which runUntil()
                              // turns, so done and the picture are set there. done is a local, so
                              // the wait must not end before this block has run.
                              dispatchMain([&test, &done, image] {
                                  test.picture = image;
                                  done = true;
                              });
                          });
         test.runUntil([&] { return done; });
     },
     [](CapTest& test, const std::filesystem::path& file) {
         EXPECT_TRUE(test.picture) << "the picture shows";
         // One request shows that the picture came from the server; had the cached file been used,
         // there would be none.
         EXPECT_EQ(test.requestsFor(kPicturePath), 1u) << "fetched again";
         EXPECT_EQ(readFile(file), pngPicture()) << "and cached in its place";
     }},
    {"a kept document", [](CapTest&) { return FileLocations::documentsDirectory() / "501.pdf"; },
     maximumKeptFileSize,
     [](CapTest&) {
         // A kept document has its content type in a second file beside it, which is expected to
         // move aside together with it.
         std::ofstream(FileLocations::documentsDirectory() / "501.pdf.type") << "application/pdf";
         return std::string(kDocument);
     },
     [](CapTest& test) {
         test.server.reply(kDocumentPath, ScriptedReply::raw(200, "application/pdf", kDocument));
         auto item =
             Value(JsonModel::modelOfClass<DataListModel>(Value::Dictionary{{"ResourceId", 501},
                                                                            {"Attribute", "class"},
                                                                            {"ClassCode", "C1601"},
                                                                            {"ResourceExtension", "pdf"}}));
         auto model = create<DataDetailViewModel>(
             test.services, Value::Dictionary{{"dataListModel", item},
                                              {"interactiveModel",
                                               Value(ViewInteractiveModel::initWithObject(item.object()))}});
         // Set before the viewer loads its view. The id and the extension match the kept file's
         // name, 501.pdf, so the viewer looks for that file.
         model->resourceUrl = test.server.url(kDocumentPath);
         model->resourceId = 501;
         model->resourceExtension = "pdf";
         test.viewer = std::make_shared<DataDetailViewController>(model);
         test.viewer->loadViewIfNeeded();
     },
     [](CapTest& test, const std::filesystem::path& file) {
         auto& page = *test.viewer->dataWebView;
         test.runUntil([&] { return !page.loadedRequests().empty() && !page.isLoading(); });
         EXPECT_FALSE(test.viewer->hasCache);
         EXPECT_EQ(page.loadedRequests().at(0).url, test.server.url(kDocumentPath))
             << "shown from its address";
         EXPECT_EQ(page.pageContentType(), "application/pdf");
         // The page may be shown before the new copy is on disk, so the file's content is awaited
         // before requests are counted.
         test.runUntil([&] { return readFile(file) == std::optional<std::string>(kDocument); });
         EXPECT_EQ(test.requestsFor(kDocumentPath), 2u) << "the page, then the copy fetched again";
         test.expectKeptAside(file, keptBeside(file, ".broken-1"));
         EXPECT_EQ(readFile(keptBeside(file, ".broken-1.type")), "application/pdf") << "with its type";
     }},
    // A snapshot of the drawing board older than those the board keeps in memory: the undo
    // history ends there, as it does where a snapshot is lost.
    {"a drawing board's snapshot", [](CapTest&) { return ImageManger::sharedImageManger().snapshotPath(0); },
     ImageHeader::maximumFileSize,
     [](CapTest&) {
         auto& board = ImageManger::sharedImageManger();
         board.removeAllImages();
         // Two more than the board keeps in memory, so snapshot 0 can only be had from its file.
         for (size_t i = 0; i < KeptSnapshots::maximumCount + 2; ++i)
             board.addImage(UIImage::imageWithColor(UIColor::redColor(), {2, 2}));
         // The empty block waits behind the writes already queued, so that the snapshot's file is
         // there to be read.
         board.imageIOQueue().sync([] {});
         return readFile(board.snapshotPath(0)).value_or("");
     },
     [](CapTest&) {
         auto& board = ImageManger::sharedImageManger();
         while (board.imageForUndo()) {
         }
     },
     [](CapTest&, const std::filesystem::path& file) {
         auto& board = ImageManger::sharedImageManger();
         // The undo stops at 1, since going back to 0 would need the refused file.
         EXPECT_EQ(board.imageIndex, 1) << "undone back to the snapshot before it";
         EXPECT_FALSE(board.canUndo());
         // Unlike the files that are moved aside, this one stays in its place at its full size.
         EXPECT_EQ(std::filesystem::file_size(file), ImageHeader::maximumFileSize + 1);
     }},
};

TEST_P(KeptFilesPastTheirCapsTest, IsRefusedUnreadAndHandledAsDamaged) {
    const PastCapCase& c = GetParam();
    // Comes before the file is overwritten: several cases read the genuine file here for its first
    // bytes, and others lay out its neighbours.
    start = c.start(*this);
    ASSERT_FALSE(start.empty());
    const std::filesystem::path file = c.file(*this);
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // before truncate() stretches it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << start;
    ASSERT_EQ(::truncate(file.c_str(), static_cast<off_t>(c.cap + 1)), 0);
    // Set up only after the test has done its own writing, so that what it sees afterwards comes
    // from the app.
    watch = std::make_unique<ReadWatch>(file);
    ASSERT_TRUE(watch->watching());

    c.use(*this);
    c.expect(*this, file);
    // Catches the cases whose expect function did not ask; for the others the watch is already
    // gone and this does nothing.
    expectUnread();
}

// The cases are numbered, not named, in the test list, since their names contain blanks, which
// GoogleTest does not allow there; PrintTo shows the name instead.
INSTANTIATE_TEST_SUITE_P(Kinds, KeptFilesPastTheirCapsTest, ::testing::ValuesIn(kCases));

}  // namespace KeptFilesPastTheirCaps
