/*
 * These tests drive the picture loader and its disk cache against a scripted local server and a
 * temporary folder. A load's completion runs off the main loop, so ImageDelivery collects the
 * result under a lock while the test keeps the main loop turning until it arrives. Some tests go
 * through ImageDownloader, some write to ImageDiskCache directly, and the last two install a
 * downloader as UIImageView's shared loader. Request counts tell a fetch from a cached picture.
 * Making a second downloader or cache over the same folder stands for the app's next run.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "Platform/Foundation/FileIO.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/ImageCoding.h"
#include "Platform/Http/ImageDiskCache.h"
#include "Platform/Http/ImageDownloader.h"
#include "Platform/UIKit/ScreenDescription.h"
#include "Platform/UIKit/UIImageView.h"
#include "demo-school/FakeSchoolServer.h"
#include "demo-school/TemporaryDirectory.h"
#include "support/PictureCorpus.h"
#include "support/ReadFile.h"

using namespace std::chrono_literals;

namespace {

// The colour is fixed, so the size is what tells one picture from another. The link test also
// compares two encodings of the same size byte for byte, which needs the encoder to give equal
// output for equal input.
std::string pngOf(CGSize size) {
    return UIImagePNGRepresentation(*UIImage::imageWithColor(UIColor::redColor(), size));
}

// What one load delivered, and on which thread.
struct ImageDelivery {
    // Guards the fields below: the completion writes them on the delivering thread while wait()
    // looks at done on the main one.
    std::mutex mutex;
    bool done = false;
    std::shared_ptr<UIImage> image;
    std::thread::id thread;

    ImageDownloader::Completion completion() {
        // Captures this without sharing ownership, so the delivery must outlive its load. The
        // tests keep it as a local and wait for it before the scope ends.
        return [this](std::shared_ptr<UIImage> delivered) {
            std::lock_guard lock(mutex);
            done = true;
            image = std::move(delivered);
            thread = std::this_thread::get_id();
        };
    }
    bool wait() {
        // Runs the main loop instead of blocking, because the load may need the loop to make
        // progress. The lock is taken anew at each check, so the completion can get in between
        // checks.
        return RunLoop::main().runUntil(
            [this] {
                std::lock_guard lock(mutex);
                return done;
            },
            10s);
    }
};

}  // namespace

class ImageDownloaderTest : public ::testing::Test {
protected:
    void SetUp() override { RunLoop::main().reset(); }
    void TearDown() override {
        // The loader is shared by all image views and its lambda holds a downloader, so it is
        // dropped here before the loop is reset and cannot leak into the next test.
        UIImageView::setImageLoader(nullptr);
        RunLoop::main().reset();
    }

    // Gives a new downloader over the same folder at each call. Whatever a second one knows of
    // earlier pictures, it must have read from disk.
    std::shared_ptr<ImageDownloader> downloader() {
        return std::make_shared<ImageDownloader>(caches.path() / "Images", 1024 * 1024);
    }

    TemporaryDirectory caches;
    FakeSchoolServer server;
};

TEST_F(ImageDownloaderTest, APictureFetchedOnceIsServedFromTheDiskCacheOnTheNextRun) {
    server.reply("/avatars/42.png", ScriptedReply::raw(200, "image/png", pngOf({60, 40})));
    {
        // The inner scope destroys the first downloader before the next one is made, so nothing
        // held in its memory can answer the second load.
        auto first = downloader();
        ImageDelivery delivery;
        first->load(server.url("/avatars/42.png"), CGImageSource::wholePicture, delivery.completion());
        ASSERT_TRUE(delivery.wait());
        ASSERT_TRUE(delivery.image);
        EXPECT_EQ(delivery.image->size(), (CGSize{60, 40}));
        EXPECT_NE(delivery.thread, std::this_thread::get_id()) << "decoded off the main loop";
    }
    ASSERT_EQ(server.requestCount(), 1u);
    // Masking with perms::all keeps the permission and special bits, so the comparison demands
    // exactly read and write for the owner: mode 0600, nothing for group or others.
    for (const auto& entry : std::filesystem::directory_iterator(caches.path() / "Images"))
        EXPECT_EQ(entry.status().permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    auto next = downloader();
    ImageDelivery delivery;
    next->load(server.url("/avatars/42.png"), CGImageSource::wholePicture, delivery.completion());
    ASSERT_TRUE(delivery.wait());
    ASSERT_TRUE(delivery.image);
    EXPECT_EQ(delivery.image->size(), (CGSize{60, 40}));
    EXPECT_EQ(server.requestCount(), 1u) << "the second run asks nothing of the server";
}

// Covers replies that are refused after the fetch and addresses that are refused before it. In
// both cases the completion must still be called, with a null image, or a caller would wait
// forever.
TEST_F(ImageDownloaderTest, WhatIsNoFetchablePictureGivesNothingAndIsNotKept) {
    server.reply("/huge.png",
                 ScriptedReply::raw(200, "image/png", pictureCorpusFile("png_claims_20000_square")));
    server.reply("/hidden-frames.gif",
                 ScriptedReply::raw(200, "image/gif", pictureCorpusFile("gif_hidden_frames_on_6000_square")));
    server.reply("/page", ScriptedReply::raw(200, "text/html", "<html></html>"));
    server.reply("/gone.png", ScriptedReply::raw(404, "image/png", pngOf({2, 2})));
    const struct Case {
        std::string url;
        // How many requests the server should see: one where the reply itself is at fault, none
        // where the address is not an HTTP one.
        size_t requests;
    } cases[] = {
        {server.url("/huge.png"), 1}, {server.url("/hidden-frames.gif"), 1},
        {server.url("/page"), 1},     {server.url("/gone.png"), 1},
        {"file:///etc/passwd", 0},    {"/dev/zero", 0},
        {"ftp://127.0.0.1/a.png", 0},
    };
    auto loader = downloader();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // One server and one loader serve all the cases, so the count starts again from zero for
        // each.
        server.clearRequests();
        ImageDelivery delivery;
        loader->load(c.url, CGImageSource::wholePicture, delivery.completion());
        ASSERT_TRUE(delivery.wait());
        EXPECT_FALSE(delivery.image);
        EXPECT_EQ(server.requestCount(), c.requests);
    }
    // The folder itself must be absent: making a downloader does not create it, and none of the
    // refused replies was stored.
    EXPECT_FALSE(std::filesystem::exists(caches.path() / "Images"));
}

TEST_F(ImageDownloaderTest, LoadsOfOneAddressShareOneFetch) {
    server.reply("/shared.png", ScriptedReply::raw(200, "image/png", pngOf({3, 3})));
    auto loader = downloader();
    ImageDelivery first, second;
    // Both loads start before the main loop is run by a wait, so the second finds the first still
    // under way and joins it. Each keeps its own completion, and both must be called.
    loader->load(server.url("/shared.png"), CGImageSource::wholePicture, first.completion());
    loader->load(server.url("/shared.png"), CGImageSource::wholePicture, second.completion());
    ASSERT_TRUE(first.wait());
    ASSERT_TRUE(second.wait());
    EXPECT_TRUE(first.image && second.image);
    // Counted by address: a request an earlier test left in flight may reach a server that took
    // its port.
    auto requests = server.requests();
    EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                            [](const RecordedRequest& r) { return r.path == "/shared.png"; }),
              1);
}

TEST_F(ImageDownloaderTest, TheCacheStaysWithinItsSizeByDroppingTheOldestPictures) {
    // Two of these fit in whole blocks of one or four kilobytes, three do not.
    ImageDiskCache cache(caches.path() / "Images", 25000);
    // In blocks of 4096 bytes, 10000 bytes take three, or 12288: two pictures make 24576 and fit
    // in 25000, three make 36864. In blocks of 1024 they take 10240: two make 20480, three 30720.
    const std::string picture(10000, 'x');
    for (const char* url : {"http://a/1.png", "http://a/2.png", "http://a/3.png"}) cache.store(url, picture);
    EXPECT_FALSE(cache.read("http://a/1.png")) << "the oldest goes first";
    EXPECT_EQ(cache.read("http://a/2.png"), picture);
    EXPECT_EQ(cache.read("http://a/3.png"), picture);
    // A picture larger than the whole limit is not kept, and it must not push out the ones already
    // there.
    cache.store("http://a/too-big.png", std::string(30000, 'x'));
    EXPECT_FALSE(cache.read("http://a/too-big.png"));
    EXPECT_EQ(cache.read("http://a/3.png"), picture);
}

TEST_F(ImageDownloaderTest, TheCacheCountsWhatItsFilesTakeOnDiskAndWhatAnEarlierRunLeft) {
    constexpr uintmax_t limit = 64 * 1024;
    auto folder = caches.path() / "Images";
    // Measures the folder independently of the cache. st_blocks counts units of 512 bytes whatever
    // the file system's block size, and lstat measures a link itself, not its target.
    auto diskUse = [&] {
        uintmax_t total = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            struct stat status {};
            EXPECT_EQ(::lstat(entry.path().c_str(), &status), 0);
            total += static_cast<uintmax_t>(status.st_blocks) * 512;
        }
        return total;
    };
    const std::string small(100, 's');
    {
        ImageDiskCache earlier(folder, limit);
        // By length these are 10000 bytes and would all fit in 65536. With blocks of 4096 bytes
        // just 16 of them do, so number 0 must be gone and number 99 still there.
        for (int i = 0; i < 100; ++i) earlier.store("http://a/earlier/" + std::to_string(i), small);
        EXPECT_LE(diskUse(), limit) << "small files take far more than their length";
        EXPECT_TRUE(earlier.read("http://a/earlier/99"));
        EXPECT_FALSE(earlier.read("http://a/earlier/0"));
    }
    ImageDiskCache next(folder, limit);
    // This picture fills the limit by itself, so it fits only if the new cache knows of the files
    // it did not write and drops them.
    next.store("http://a/next", std::string(limit, 'n'));
    EXPECT_LE(diskUse(), limit);
    EXPECT_TRUE(next.read("http://a/next"));
    EXPECT_FALSE(next.read("http://a/earlier/99")) << "what the earlier run left is counted and goes first";
}

TEST_F(ImageDownloaderTest, TheCacheNeverReadsNorCountsThroughALink) {
    auto folder = caches.path() / "Images";
    auto outside = caches.path() / "outside.png";
    ASSERT_TRUE(writeFileAtomically(outside, pngOf({2, 2})));
    ImageDiskCache cache(folder, 64 * 1024);
    // Stored to learn which file name the cache gives this address. The test then puts a link
    // under that name, leading to a real picture outside the folder.
    cache.store("http://a/linked.png", "placeholder");
    ASSERT_EQ(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
    auto kept = std::filesystem::directory_iterator(folder)->path();
    std::filesystem::remove(kept);
    std::filesystem::create_symlink(outside, kept);

    EXPECT_FALSE(cache.read("http://a/linked.png"));
    // With a limit of one byte the new cache has to trim whatever it finds. The link may go, but
    // the file it leads to must stay, with its bytes unchanged.
    ImageDiskCache next(folder, 1);
    next.store("http://a/other.png", "x");
    EXPECT_TRUE(std::filesystem::exists(outside));
    EXPECT_EQ(readFile(outside), pngOf({2, 2}));
}

TEST_F(ImageDownloaderTest, AnImageViewNamesThePictureItShowsByItsAddress) {
    server.reply("/cover.png", ScriptedReply::raw(200, "image/png", pngOf({8, 8})));
    auto loader = downloader();
    UIImageView::setImageLoader([loader](const std::string& url, size_t maxPixelSize, auto done) {
        loader->load(url, maxPixelSize, std::move(done));
    });
    auto view = std::make_shared<UIImageView>(CGRectMake(0, 0, 60, 60));
    auto described = [&] {
        ScreenDescription description;
        view->describe(description);
        return description.text();
    };
    // The placeholder is shown at once and described by its own name. The fetched picture has no
    // such name, so its address stands in until setImage replaces it.
    view->setImageWithURL(server.url("/cover.png"), UIImage::imageNamed("touxiang"));
    EXPECT_EQ(described(), "image \"touxiang\"\n");
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return view->image()->name() != "touxiang"; }, 30s));
    EXPECT_EQ(described(), "image \"" + server.url("/cover.png") + "\"\n");
    view->setImage(UIImage::imageNamed("shipin"));
    EXPECT_EQ(described(), "image \"shipin\"\n");
}

TEST_F(ImageDownloaderTest, AnImageViewKeepsAPictureAtTheSizeItShowsAndTheWholeOneIsHadOnRequest) {
    const std::string address = server.url("/portrait.png");
    server.reply("/portrait.png", ScriptedReply::raw(200, "image/png", pngOf({1400, 1000})));
    auto loader = downloader();
    UIImageView::setImageLoader([loader](const std::string& url, size_t maxPixelSize, auto done) {
        loader->load(url, maxPixelSize, std::move(done));
    });
    // The limit is the view's longer side at two pixels a point. For 40 by 30 that is 80, and 1400
    // by 1000 becomes 80 by 1000 * 80 / 1400 = 57.1, kept as 57. For a height of 568 it is 1136,
    // and the other side 811.4, kept as 811.
    const struct Case {
        const char* name;
        CGRect frame;
        size_t keptWidth, keptHeight;
    } cases[] = {
        {"a portrait", CGRectMake(10, 10, 40, 30), 80, 57},
        {"a view without a size yet, as the screen", CGRectZero, 1136, 811},
        {"the whole screen", CGRectMake(0, 0, 320, 568), 1136, 811},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = std::make_shared<UIImageView>(c.frame);
        view->setImageWithURL(address, UIImage::imageNamed("touxiang"));
        // Relies on the placeholder having no cgImage: the first one seen is then the fetched
        // picture.
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return view->image()->cgImage() != nullptr; }, 30s));
        EXPECT_EQ(view->image()->cgImage()->width(), c.keptWidth);
        EXPECT_EQ(view->image()->cgImage()->height(), c.keptHeight);
        EXPECT_EQ(view->image()->displayName(), address);
    }

    ImageDelivery whole;
    ASSERT_TRUE(UIImageView::loadImage(address, UIImageView::wholePicture, whole.completion()));
    ASSERT_TRUE(whole.wait());
    ASSERT_TRUE(whole.image && whole.image->cgImage());
    EXPECT_EQ(whole.image->cgImage()->width(), 1400u);
    EXPECT_EQ(whole.image->cgImage()->height(), 1000u);
    // The first load asked for 80 pixels, yet the last one gets all 1400 without a new request.
    // What is kept from the fetch must therefore be the full picture, not the reduced one.
    EXPECT_EQ(server.requestCount(), 1u) << "fetched once, for every size";
}
