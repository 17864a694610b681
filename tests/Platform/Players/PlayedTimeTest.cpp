#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "Platform/AudioStreamer/AudioStreamer.h"
#include "Platform/VideoPlayer/HostedVideoPlayer.h"
#include "support/ManualClockFixture.h"

namespace {

using namespace std::chrono_literals;

// A player as the test drives it: set playing from the start, then asked where it is.
struct PlayedTimeCase {
    const char* name;
    std::function<std::function<double()>()> startPlaying;
};

class PlayedTimeTest : public ManualClockTest, public ::testing::WithParamInterface<PlayedTimeCase> {};

// The monotonic clock counts from wherever the machine's clock stood. Where its count of seconds
// gains a binary digit, a double holding that count loses one: a position that subtracted two
// such counts read a whole ten seconds played as 9.999…, which a time label shows as 00:09.
TEST_P(PlayedTimeTest, APositionIsTheTimePlayedWhereverTheClockStands) {
    auto now = std::chrono::duration_cast<std::chrono::seconds>(Clock::monotonicNow().time_since_epoch());
    std::chrono::seconds digitGained(std::bit_ceil(static_cast<uint64_t>(now.count()) + 6));
    Clock::advanceManual(digitGained - 5s - Clock::monotonicNow().time_since_epoch());

    // Starts a nanosecond count apart, so that the case does not hang on one rounding.
    constexpr auto kApart = std::chrono::nanoseconds(7919);
    std::vector<std::function<double()>> positions;
    for (int i = 0; i < 32; ++i) {
        positions.push_back(GetParam().startPlaying());
        Clock::advanceManual(kApart);
    }
    Clock::advanceManual(10s - kApart * 32);
    for (size_t i = 0; i < positions.size(); ++i) {
        EXPECT_EQ(positions[i](), 10.0) << "player " << i;
        Clock::advanceManual(kApart);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Players, PlayedTimeTest,
    ::testing::Values(PlayedTimeCase{"video",
                                     [] {
                                         auto player = std::make_shared<HostedVideoPlayer>("user", "key");
                                         player->simulatePlaybackState(MPMoviePlaybackStatePlaying);
                                         return [player] { return player->currentPlaybackTime(); };
                                     }},
                      PlayedTimeCase{"audio",
                                     [] {
                                         auto player = std::make_shared<AudioStreamer>();
                                         player->simulateState(AudioStreamerState::Playing);
                                         return [player] { return player->progress(); };
                                     }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
