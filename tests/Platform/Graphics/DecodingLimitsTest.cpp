/*
 * Tests the two limits on decoding pictures: the size a picture is reduced to, and the bytes that
 * decodes may hold at the same time. The first test encodes small generated PNGs, decodes them
 * with a size bound and looks at single pixels. The others fill a DecodingBudget, start a second
 * decode on a Worker thread, wait until the budget counts it as waiting, and then release the
 * first hold to let it go on.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/CGImageSource.h"
#include "Platform/Graphics/DecodingBudget.h"
#include "Platform/Graphics/ImageCoding.h"
#include "support/Pixels.h"

namespace {

// The words are laid out as alpha, red, green, blue from the highest byte down: 0xffff0000 is
// opaque red, and 0x00000000 is fully clear.
constexpr uint32_t kRedWord = 0xffff0000u;
constexpr uint32_t kBlueWord = 0xff0000ffu;
constexpr uint32_t kBlackWord = 0xff000000u;
constexpr uint32_t kWhiteWord = 0xffffffffu;
constexpr uint32_t kClearWord = 0x00000000u;

// A PNG of `width` × `height` pixels, each the word `at` gives for its column and row.
std::string pngOf(size_t width, size_t height, const std::function<uint32_t(size_t x, size_t y)>& at) {
    // Rows lie one after the other, so the pixel at column x of row y is at y * width + x.
    std::vector<uint32_t> words(width * height);
    for (size_t y = 0; y < height; ++y) {
        for (size_t x = 0; x < width; ++x) words[y * width + x] = at(x, y);
    }
    return UIImagePNGRepresentation(
        *UIImage::imageWithCGImage(std::make_shared<CGImage>(width, height, std::move(words))));
}

// Runs `work` on a thread of its own; joined when it goes.
class Worker {
public:
    explicit Worker(std::function<void()> work)
        : thread_([this, work = std::move(work)] {
              work();
              done_ = true;
          }) {}
    // Waits for the work to end, so whatever the work is blocked on has to be released before the
    // Worker goes out of scope.
    ~Worker() { thread_.join(); }
    bool done() const { return done_; }

private:
    // Declared before thread_ because members are built in that order: the thread starts at once
    // and may set the flag straight away.
    std::atomic<bool> done_ = false;
    std::thread thread_;
};

}  // namespace

TEST(DecodingLimitsTest, AReducedDecodeKeepsThePicturesShapeAndAveragesWhatEachPixelCovers) {
    auto halves = [](size_t width) {
        return [width](size_t x, size_t) { return x < width / 2 ? kRedWord : kBlueWord; };
    };
    // The bound applies to the longer side, and the other follows in proportion: 100 × 50 at 10
    // gives 10 × 5. For 3000 × 2 at 80 the height would come to about 0.05 and is kept at 1. A
    // bound above the picture's size does not enlarge it. Half black and half white averages
    // 127.5, shown as 128. Beside a clear pixel blue keeps its full 255 and only alpha drops to
    // 128, as colour is weighted by alpha.
    const struct Case {
        const char* name;
        size_t width, height;
        std::function<uint32_t(size_t, size_t)> at;
        size_t maxPixelSize;
        size_t keptWidth, keptHeight;
        // Pixels of the kept picture: column, row and what it shows.
        std::vector<std::tuple<size_t, size_t, Pixel>> seen;
    } cases[] = {
        {"wide", 100, 50, halves(100), 10, 10, 5, {{0, 0, kRed}, {4, 4, kRed}, {5, 0, kBlue}, {9, 4, kBlue}}},
        {"tall", 50, 100, halves(50), 10, 5, 10, {{0, 9, kRed}, {4, 0, kBlue}}},
        {"as large as asked", 100, 50, halves(100), 100, 100, 50, {{49, 0, kRed}, {50, 0, kBlue}}},
        {"smaller than asked", 100, 50, halves(100), CGImageSource::wholePicture, 100, 50, {{99, 49, kBlue}}},
        {"a strip keeps a pixel across", 3000, 2, halves(3000), 80, 80, 1, {{0, 0, kRed}, {79, 0, kBlue}}},
        {"black and white squares give grey",
         4,
         4,
         [](size_t x, size_t y) { return (x + y) % 2 ? kBlackWord : kWhiteWord; },
         1,
         1,
         1,
         {{0, 0, Pixel{128, 128, 128, 255}}}},
        {"a clear pixel lends no colour",
         2,
         1,
         [](size_t x, size_t) { return x == 0 ? kClearWord : kBlueWord; },
         1,
         1,
         1,
         {{0, 0, Pixel{0, 0, 255, 128}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto kept = CGImageSource(pngOf(c.width, c.height, c.at)).createImageAtIndex(0, c.maxPixelSize);
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->width(), c.keptWidth);
        EXPECT_EQ(kept->height(), c.keptHeight);
        // Width and height alone could hide a full-size buffer, so the words really held are
        // counted too.
        EXPECT_EQ(kept->words().size(), c.keptWidth * c.keptHeight) << "pixels held";
        for (const auto& [x, y, pixel] : c.seen) EXPECT_EQ(kept->pixelAt(x, y), pixel) << x << ", " << y;
    }
}

TEST(DecodingLimitsTest, DecodesThatTogetherWouldPassTheBudgetTakeTurns) {
    DecodingBudget budget(100);
    std::optional<DecodingBudget::Hold> first = budget.hold(60);
    std::atomic<uint64_t> heldBeside = 0;
    {
        Worker second([&] {
            auto held = budget.hold(60);
            // Read while this hold is still alive. It would be 120 if both decodes were counted
            // together.
            heldBeside = budget.heldBytes();
        });
        // Goes on only once the second decode is known to be waiting, as 60 + 60 is more than 100.
        // Without this, the check that it is not done could pass merely because the thread had not
        // started.
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return budget.decodesWaiting() == 1; }));
        EXPECT_FALSE(second.done());
        EXPECT_EQ(budget.decodesUnderWay(), 1u);
        // Lets the second decode in, and must come before the end of the block, where the Worker
        // is joined.
        first.reset();
    }
    EXPECT_EQ(heldBeside, 60u) << "the second ran alone";
    EXPECT_EQ(budget.peakBytes(), 60u);
    EXPECT_EQ(budget.peakDecodes(), 1u);

    // Decodes that fit together run together; one past the whole budget runs alone.
    {
        auto a = budget.hold(30);
        auto b = budget.hold(30);
        EXPECT_EQ(budget.decodesUnderWay(), 2u);
    }
    {
        // A request for 500 is counted as the full 100. Counted as it stands, it could never fit
        // and would wait for ever.
        auto huge = budget.hold(500);
        EXPECT_EQ(budget.heldBytes(), 100u);
    }
    EXPECT_EQ(budget.heldBytes(), 0u);
}

TEST(DecodingLimitsTest, EveryDecoderWaitsForTheSharedBudget) {
    const std::string png = pngOf(8, 8, [](size_t, size_t) { return kRedWord; });
    const struct Case {
        const char* name;
        std::function<bool()> decode;
    } cases[] = {
        {"image source", [&] { return CGImageSource(png).createImageAtIndex(0, 4) != nullptr; }},
        {"PNG data", [&] { return imageWithPNGData(png) != nullptr; }},
    };
    auto& shared = DecodingBudget::shared();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::atomic<bool> decoded = false;
        {
            // Takes all of the process-wide budget, so even a decode of 8 × 8 pixels has to wait.
            std::optional<DecodingBudget::Hold> others = shared.hold(shared.capacity());
            Worker decoder([&] { decoded = c.decode(); });
            ASSERT_TRUE(RunLoop::main().runUntil([&] { return shared.decodesWaiting() == 1; }));
            EXPECT_FALSE(decoder.done()) << "decoded beside a decode that holds the whole budget";
            others.reset();
        }
        // Checked after the block, where the join has made sure that the decode is finished.
        EXPECT_TRUE(decoded);
    }
}
