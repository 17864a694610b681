/*
 * These tests check the audio player's states, timing and delegate calls, and the reading of an
 * MP3's length from its first frame. The player fetches from a scripted local server, then plays
 * on a clock that the test moves by hand, so half a minute of playing takes no real time. Nothing
 * is heard or measured in real time; progress follows from the clock, the pauses and the seeks.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Platform/AudioStreamer/AudioStreamer.h"
#include "Platform/AudioStreamer/Mp3Duration.h"
#include "demo-school/DemoSchoolPlayback.h"
#include "demo-school/FakeSchoolServer.h"
#include "support/ManualClockFixture.h"

namespace {

// What the player told its delegate, in order.
class RecordingStreamerDelegate : public AudioStreamerDelegate {
public:
    void stateChanged(AudioStreamer&, AudioStreamerState state, AudioStreamerState) override {
        states.push_back(state);
    }
    void unexpectedError(AudioStreamer&, int) override { ++errors; }
    void didStartPlayingQueueItemId(AudioStreamer&, const std::string&) override { ++starts; }
    void didFinishBufferingSourceWithQueueItemId(AudioStreamer&, const std::string&) override { ++buffered; }
    void didFinishPlayingQueueItemId(AudioStreamer&, const std::string& id, AudioStreamerStopReason reason,
                                     double, double) override {
        finishedItem = id;
        finishReason = reason;
    }

    std::vector<AudioStreamerState> states;
    int errors = 0;
    int starts = 0;
    int buffered = 0;
    std::string finishedItem;
    std::optional<AudioStreamerStopReason> finishReason;
};

class AudioStreamerTest : public ManualClockTest {
protected:
    void SetUp() override {
        // The base fixture prepares the clock first; the player is used after that.
        ManualClockTest::SetUp();
        player->setDelegate(delegate);
    }
    void open(const std::string& path) {
        std::string url = server.url(path);
        player->setDataSource(AudioStreamer::dataSourceFromURL(url), url);
        // Counts on setDataSource entering Buffering at once, or the wait would end before the
        // fetch began. It ends on success and on error alike, so the caller checks the state. The
        // URL serves as the item's id too.
        RunLoop::main().runUntil([&] { return player->state() != AudioStreamerState::Buffering; });
    }

    FakeSchoolServer server;
    std::shared_ptr<RecordingStreamerDelegate> delegate = std::make_shared<RecordingStreamerDelegate>();
    std::shared_ptr<AudioStreamer> player = std::make_shared<AudioStreamer>();
};

TEST(Mp3DurationTest, ReadsTheLengthAtTheFirstFramesBitRate) {
    std::string mp3 = DemoSchool::silentMp3(95);
    // An ID3 header is ten bytes, the last four giving the size of what follows: here 0x0A, ten
    // bytes. The explicit lengths are needed because the text contains zero bytes.
    std::string tag = std::string("ID3\x03\x00\x00\x00\x00\x00\x0A", 10) + std::string(10, 'x');
    // MPEG 2 layer III at 8 kbit/s (index 1): 1000 bytes a second.
    std::string lowRate = std::string("\xFF\xF3\x14\xC4", 4) + std::string(1996, '\0');
    // lowRate is 4 + 1996 = 2000 bytes, two seconds at 1000 bytes a second. In the bad header the
    // third byte is 0xF8, whose upper four bits are all ones, an index that names no bit rate.
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<double> seconds;
    } cases[] = {
        {"plain", mp3, 95.0},
        {"after an ID3 tag", tag + mp3, 95.0},
        {"after junk", std::string("junk") + mp3, 95.0},
        {"MPEG 2", lowRate, 2.0},
        {"no frame", std::string(500, 'a'), std::nullopt},
        {"empty", "", std::nullopt},
        {"bad bit-rate index", std::string("\xFF\xFB\xF8\xC0", 4) + std::string(100, '\0'), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto seconds = constantBitRateDuration(c.bytes);
        // Asserted before the values are read, since reading an empty optional is undefined.
        ASSERT_EQ(seconds.has_value(), c.seconds.has_value());
        if (seconds) {
            EXPECT_NEAR(*seconds, *c.seconds, 1e-9);
        }
    }
}

TEST_F(AudioStreamerTest, BuffersWhileFetchingThenPlaysToTheEndOnTheClock) {
    server.reply("/a.mp3", ScriptedReply::raw(200, "audio/mpeg", DemoSchool::silentMp3(95)));
    EXPECT_EQ(player->duration(), 0);
    open("/a.mp3");

    EXPECT_EQ(player->state(), AudioStreamerState::Playing);
    EXPECT_DOUBLE_EQ(player->duration(), 95);
    EXPECT_EQ(delegate->states.front(), AudioStreamerState::Buffering);
    EXPECT_EQ(delegate->buffered, 1);
    EXPECT_EQ(delegate->starts, 1);
    RunLoop::main().advance(std::chrono::seconds(30));
    EXPECT_DOUBLE_EQ(player->progress(), 30);
    player->pause();
    RunLoop::main().advance(std::chrono::seconds(30));
    // Past the end of a 95-second file, so the position is held at 95. The player is paused, so
    // this does not finish the item.
    player->seekToTime(200);
    EXPECT_DOUBLE_EQ(player->progress(), 95);
    player->seekToTime(90);
    player->resume();
    // From 90 the remaining five seconds bring it exactly to 95, where it must stop by itself and
    // report the end of the file.
    RunLoop::main().advance(std::chrono::seconds(5));
    EXPECT_EQ(player->state(), AudioStreamerState::Stopped);
    EXPECT_EQ(delegate->finishReason, AudioStreamerStopReason::Eof);
    EXPECT_EQ(delegate->finishedItem, server.url("/a.mp3"));
}

TEST_F(AudioStreamerTest, AMissingFileOrUnreadableAudioIsAnError) {
    server.reply("/text.mp3", ScriptedReply::raw(200, "audio/mpeg", "not audio at all"));
    // The first path has no reply set at the server; the second arrives well but contains no MP3
    // frame.
    for (const char* path : {"/missing.mp3", "/text.mp3"}) {
        SCOPED_TRACE(path);
        // One player and delegate serve both paths, so the second also shows that a player can be
        // opened again after an error.
        delegate->errors = 0;
        open(path);
        EXPECT_EQ(player->state(), AudioStreamerState::Error);
        EXPECT_EQ(delegate->errors, 1);
        EXPECT_EQ(player->duration(), 0);
    }
}

TEST_F(AudioStreamerTest, InjectedStatesReachTheDelegate) {
    player->simulateDuration(60);
    player->simulateState(AudioStreamerState::Playing);
    // One second before the simulated end, so advancing the clock by one second finishes the item
    // without any source or server.
    player->simulateProgress(59);
    RunLoop::main().advance(std::chrono::seconds(1));
    EXPECT_EQ(delegate->finishReason, AudioStreamerStopReason::Eof);
    player->simulateError(7);
    EXPECT_EQ(delegate->states.back(), AudioStreamerState::Error);
    EXPECT_EQ(delegate->errors, 1);
}

}  // namespace
