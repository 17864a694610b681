#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Platform/Chat/ChatClient.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/FileLocations.h"
#include "Platform/Foundation/RunLoop.h"
#include "demo-school/TemporaryDirectory.h"
#include "support/ComponentReset.h"
#include "support/ScriptedChatRelay.h"

using namespace std::chrono_literals;

namespace {

using Held = ScriptedChatRelay::Held;
using State = ScriptedChatRelay::State;
using Texts = std::vector<std::string>;

constexpr auto kNumberingPollInterval = 1s;
const int64_t kTrillion = 1000000000000;
// Two states of one relay that flaps between them.
const State kFlapHigh{.messages = {{kTrillion - 1, "a"}, {kTrillion, "b"}}, .newest = kTrillion};
const State kFlapLow{.messages = {{5, "c"}}, .newest = 5};

// One stretch of a relay's behaviour: the relay holds the states in turn, poll by poll or ask by
// ask, and is polled that many times, in a new run of the app on the same device when asked.
struct RelayStep {
    std::vector<State> turns;
    int polls = 1;
    bool eachAsk = false;
    bool newRun = false;
};

// The chat client on a device of its own and a manual clock, connected through a relay the test
// holds in the states it likes.
class ChatRelayNumberingTest : public ComponentTest {
protected:
    void SetUp() override {
        ComponentTest::SetUp();
        Clock::useManual(Clock::TimePoint(std::chrono::hours(24 * 365 * 50)));
    }
    void TearDown() override {
        ComponentTest::TearDown();
        Clock::useSystem();
    }

    // A new device with nothing heard yet.
    void newDevice() {
        device.emplace();
        std::lock_guard lock(mutex);
        heard.clear();
    }
    // A run of the app on the device, once the relay has been asked as it connected.
    void startRun() {
        resetComponents();
        FileLocations::setDataRoot(device->path());
        chat.setRelayURL(relay.baseURL());
        chat.setRelayPollInterval(kNumberingPollInterval);
        chat.addMessageObserver([this](const ChatMessage& message) {
            std::lock_guard lock(mutex);
            heard.push_back(message.content->conversationDigest());
        });
        std::atomic<bool> connected = false;
        chat.connectWithToken("demo-token", [&](const std::string&) { connected = true; }, {}, {});
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return connected.load(); }, 30s));
        settle();
    }
    // Waits until the client's thread has done what it was given so far: it takes its work in
    // order. The answer wakes the main loop, which would otherwise look only every 50 ms.
    void settle() {
        auto answered = std::make_shared<std::atomic<bool>>(false);
        auto tell = [answered](int) { dispatchMain([answered] { *answered = true; }); };
        chat.getConversationNotificationStatus(ChatConversationType::Private, "rc40001", tell, tell);
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return answered->load(); }, 30s));
    }
    void run(const RelayStep& step) {
        size_t turn = 0;
        auto nextTurn = [&] {
            if (!step.eachAsk) relay.hold(step.turns[turn++ % step.turns.size()]);
        };
        if (step.eachAsk) relay.holdInTurn(step.turns);
        if (step.newRun) {
            nextTurn();
            startRun();
        }
        for (int i = 0; i < step.polls; ++i) {
            nextTurn();
            chat.pollRelay();
            settle();
        }
    }
    Texts heardTexts() {
        std::lock_guard lock(mutex);
        return heard;
    }
    // What the conversation keeps, oldest first.
    Texts keptTexts() {
        Texts kept;
        for (const ChatMessage& m : chat.getLatestMessages(ChatConversationType::Private, "rc40001",
                                                           ChatConversationStore::keptMessages))
            kept.insert(kept.begin(), m.content->conversationDigest());
        return kept;
    }

    ChatClient& chat = ChatClient::shared();
    std::optional<TemporaryDirectory> device;
    std::mutex mutex;
    Texts heard;
    ScriptedChatRelay relay;
};

State relayListing(std::vector<Held> messages, std::optional<Value> newest) {
    return {.messages = std::move(messages), .newest = std::move(newest)};
}

std::vector<Held> heldNumbered(int64_t from, int64_t to) {
    std::vector<Held> messages;
    for (int64_t id = from; id <= to; ++id) messages.push_back({id, std::to_string(id)});
    return messages;
}

// A relay that only answers an ask from its start, one message more at each poll, all of them
// under ids 1..k shuffled afresh; every seventh message is 好 of one second, so that alike
// messages arrive too. The texts, in the order they arrive.
std::pair<std::vector<State>, Texts> growingShuffled(int count) {
    std::mt19937 shuffle(7);
    std::vector<State> turns;
    Texts texts;
    for (int k = 1; k <= count; ++k) {
        texts.push_back(k % 7 == 0 ? "好" : "m" + std::to_string(k));
        std::vector<int64_t> ids(texts.size());
        for (size_t i = 0; i < ids.size(); ++i) ids[i] = static_cast<int64_t>(i) + 1;
        std::shuffle(ids.begin(), ids.end(), shuffle);
        State state = relayListing({}, k);
        state.onlyFromStart = true;
        for (size_t i = 0; i < texts.size(); ++i)
            state.messages.push_back(
                {ids[i], texts[i], texts[i] == "好" ? 3000 : 1000 + static_cast<int>(i)});
        turns.push_back(std::move(state));
    }
    return {turns, texts};
}

}  // namespace

// Whatever a relay does with its numbering, every message it hands out is shown and kept once.
TEST_F(ChatRelayNumberingTest, EveryMessageARelayHandsOutIsShownOnceWhateverItDoesWithItsIds) {
    const int64_t farAhead = (int64_t{1} << 53) - 3;
    std::vector<Held> farFirst = heldNumbered(101, 106);
    farFirst.insert(farFirst.begin(), {farAhead, "far"});
    std::vector<Held> farFirstThenMore = farFirst;
    farFirstThenMore.push_back({107, "107"});
    State handingOutAgain = relayListing({{1, "a"}, {2, "b"}}, 2);
    handingOutAgain.ignoresCursor = true;
    State handingOutAgainAndMore = relayListing({{1, "a"}, {2, "b"}, {3, "c"}}, 3);
    handingOutAgainAndMore.ignoresCursor = true;
    State numberingAfreshListingAll = relayListing({{1, "c"}}, 1);
    numberingAfreshListingAll.ignoresCursor = true;
    const Held alike1{1, "好", 3000};
    const Held alike2{2, "好", 3000};
    // One 好 as the relay wrote it first, and written again in other forms of the same JSON.
    const std::string good = R"({"content":"好","extra":"e"})";
    const Held goodKept{5000, "", 3000, good};
    const Held goodReordered{1, "", 3000, R"({"extra":"e","content":"好"})"};
    const Held goodEscaped{1, "", 3000, R"( { "content" : "\u597d", "extra" : "e" } )"};
    const Held goodAgain{2, "", 3000, good};
    // A café kept composed, listed again decomposed; a Hangul syllable kept in its jamo, listed
    // again composed; a ligature, listed again as the letters it stands for, which a person tells
    // apart from it.
    const Held cafeKept{5000, "café", 3000};
    const Held cafeDecomposed{1, "cafe\u0301", 3000};
    const Held cafeAgain{2, "café", 3000};
    const std::string hanJamo = "\u1112\u1161\u11AB";
    const Held ligatureKept{5000, "\uFB01", 3000};
    const auto [shuffledTurns, shuffledTexts] = growingShuffled(120);
    // Flapping with a message of a kind no one registered, which is shown (as nothing) but never
    // kept, and which the relay writes anew (keys in another order, 1.0 for 1) at every return.
    auto flapHighWith = [](std::string bytes) {
        return relayListing(
            {{kTrillion - 1, "a"}, {kTrillion, "", 1000, std::move(bytes), "KM:unregistered"}}, kTrillion);
    };
    const std::vector<State> flappingUnregistered = {flapHighWith(R"({"n":1,"m":[2]})"), kFlapLow,
                                                     flapHighWith(R"({"m":[2.0],"n":1e0})"), kFlapLow};

    struct Case {
        const char* relay;
        std::vector<RelayStep> steps;
        Texts heard;
        // What the last ask was asked after, where it tells.
        std::optional<std::string> lastAskedAfter = std::nullopt;
        // What is kept, where it is not what is heard.
        std::optional<Texts> kept = std::nullopt;
    };
    const Case cases[] = {
        {"steady",
         {{{relayListing({{1, "a"}, {2, "b"}}, 2)}, 2},
          {{relayListing({{1, "a"}, {2, "b"}, {3, "c"}}, 3)}, 2}},
         {"a", "b", "c"},
         "3"},
        {"numbering from 1 again, its ids given to new messages",
         {{{relayListing({{1, "a"}, {2, "b"}, {3, "c"}}, 3)}},
          {{relayListing({{1, "d"}}, 1)}, 2},
          {{relayListing({{1, "d"}, {2, "e"}}, 2)}, 2}},
         {"a", "b", "c", "d", "e"}},
        {"restored from a backup, then numbering on",
         {{{relayListing({{1, "a"}, {2, "b"}, {3, "c"}}, 3)}},
          {{relayListing({{1, "a"}, {2, "b"}}, 2)}, 2},
          {{relayListing({{1, "a"}, {2, "b"}, {3, "f"}}, 3)}, 2}},
         {"a", "b", "c", "f"}},
        {"flapping between newest 10^12 with two messages and newest 5 with one, poll by poll",
         {{{kFlapHigh, kFlapLow}, 12}},
         {"a", "b", "c"}},
        {"flapping so, ask by ask", {{{kFlapHigh, kFlapLow}, 12, true}}, {"a", "b", "c"}},
        {"flapping so with a message of a kind no one registered, written anew at every return",
         {{flappingUnregistered, 12}},
         {"a", "", "c"},
         std::nullopt,
         Texts{"a", "c"}},
        {"flapping so, then the app runs again",
         {{{kFlapHigh, kFlapLow}, 4}, {{kFlapHigh, kFlapLow}, 4, false, true}},
         {"a", "b", "c"}},
        {"an id far ahead listed before its own ids",
         {{{relayListing(farFirst, 106)}, 2}, {{relayListing(farFirstThenMore, 107)}, 2}},
         {"far", "101", "102", "103", "104", "105", "106", "107"},
         "107"},
        {"numbering from 1 again with 好 twice, alike in sender, kind, time and text, one kept before",
         {{{relayListing({{7, "好", 3000}}, 7)}}, {{relayListing({alike1, alike2}, 2)}, 2}},
         {"好", "好"}},
        {"numbering from 1 again, listing all it holds whatever it is asked after",
         {{{relayListing({{1, "a"}, {2, "b"}}, 2)}}, {{numberingAfreshListingAll}, 2}},
         {"a", "b", "c"}},
        {"numbering from 1 again, then giving a second 好 of that second the id the first had before",
         {{{relayListing({{7, "好", 3000}}, 7)}},
          {{relayListing({alike1}, 1)}, 2},
          {{relayListing({alike1, {7, "好", 3000}}, 7)}, 2}},
         {"好", "好"}},
        {"numbering from 1 again with 好 twice, none kept before",
         {{{relayListing({{5, "x"}}, 9)}}, {{relayListing({alike1, alike2}, 2)}, 2}},
         {"x", "好", "好"}},
        {"numbering from 1 again with 好 twice, one kept by the run before",
         {{{relayListing({{7, "好", 3000}}, 7)}}, {{relayListing({alike1, alike2}, 2)}, 1, false, true}},
         {"好", "好"}},
        {"numbering afresh: the kept 好 with its content's keys in another order, a second 好 of "
         "that second, then 完",
         {{{relayListing({goodKept}, 5000)}}, {{relayListing({goodReordered, goodAgain, {3, "完"}}, 3)}, 2}},
         {"好", "好", "完"}},
        {"numbering afresh: the kept 好 with its text escaped and spaces between its tokens, a second "
         "好 of that second, then 完",
         {{{relayListing({goodKept}, 5000)}}, {{relayListing({goodEscaped, goodAgain, {3, "完"}}, 3)}, 2}},
         {"好", "好", "完"}},
        {"numbering afresh: the kept café decomposed, a second café of that second, then 完",
         {{{relayListing({cafeKept}, 5000)}}, {{relayListing({cafeDecomposed, cafeAgain, {3, "完"}}, 3)}, 2}},
         {"café", "café", "完"}},
        {"numbering afresh: the kept 한 of jamo composed, a second 한 of jamo of that second, then 完",
         {{{relayListing({{5000, hanJamo, 3000}}, 5000)}},
          {{relayListing({{1, "한", 3000}, {2, hanJamo, 3000}, {3, "完"}}, 3)}, 2}},
         {hanJamo, hanJamo, "完"}},
        {"numbering afresh: the kept ligature ﬁ as the letters fi of that second, then 完",
         {{{relayListing({ligatureKept}, 5000)}}, {{relayListing({{1, "fi", 3000}, {2, "完"}}, 2)}, 2}},
         {"\uFB01", "fi", "完"}},
        {"answering only an ask from its start, its ids shuffled afresh at every poll",
         {{shuffledTurns, static_cast<int>(shuffledTurns.size())}},
         shuffledTexts},
        {"handing out what it handed out before at every ask",
         {{{handingOutAgain}, 3}, {{handingOutAgainAndMore}, 2}},
         {"a", "b", "c"}},
        {"ids out of order",
         {{{relayListing({{3, "c"}, {1, "a"}, {2, "b"}}, 3)}, 2},
          {{relayListing({{3, "c"}, {1, "a"}, {2, "b"}, {4, "d"}}, 4)}, 2}},
         {"c", "a", "b", "d"}},
        {"an id listed twice with different content",
         {{{relayListing({{1, "a"}, {1, "b"}, {2, "c"}}, 2)}, 3}},
         {"a", "b", "c"}},
        {"no newest",
         {{{relayListing({{1, "a"}, {2, "b"}}, std::nullopt)}, 2},
          {{relayListing({{1, "a"}, {2, "b"}, {3, "c"}}, std::nullopt)}, 2}},
         {"a", "b", "c"},
         "3"},
        {"a newest of null, below zero, in text or a fraction",
         {{{relayListing({{1, "a"}}, Value()), relayListing({{1, "a"}, {2, "b"}}, -1)}, 2},
          {{relayListing({{1, "a"}, {2, "b"}, {3, "c"}}, "9"), relayListing({{3, "c"}}, 2.5)}, 2}},
         {"a", "b", "c"}},
        {"answers that are no JSON, then steady",
         {{{State{.garbled = true}}, 3}, {{relayListing({{1, "a"}}, 1)}}},
         {"a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relay);
        newDevice();
        relay.hold({});
        startRun();
        for (const RelayStep& step : c.steps) run(step);

        EXPECT_EQ(heardTexts(), c.heard) << "shown once each";
        EXPECT_EQ(keptTexts(), c.kept.value_or(c.heard)) << "kept once each";
        if (c.lastAskedAfter) EXPECT_EQ(relay.askedAfter().back(), *c.lastAskedAfter);
    }
}

// A relay whose answers make no progress is asked less and less often, down to once every
// `longestWait` intervals; once it hands out something new it is asked every interval again.
TEST_F(ChatRelayNumberingTest, ARelayMakingNoProgressIsAskedLessOftenUntilItHandsOutSomethingNew) {
    State handingOutAgain = relayListing({{1, "a"}, {2, "b"}}, 2);
    handingOutAgain.ignoresCursor = true;
    struct Case {
        const char* relay;
        std::vector<State> turns;
        bool eachAsk;
        Texts heard;
    };
    const Case cases[] = {
        {"flapping poll by poll", {kFlapHigh, kFlapLow}, false, {"a", "b", "c"}},
        {"flapping ask by ask", {kFlapHigh, kFlapLow}, true, {"a", "b", "c"}},
        {"handing out what it handed out before at every ask", {handingOutAgain}, false, {"a", "b"}},
        {"answering what is no JSON", {State{.garbled = true}}, false, {}},
    };
    const int intervals = 600;
    // Two asks a poll at most: polls after 1, 2, 4, 8, 16 and 32 intervals, then one every 32.
    const size_t mostAsks = 2 * (6 + intervals / ChatRelayNumbering::longestWait);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relay);
        newDevice();
        size_t turn = 0;
        if (c.eachAsk) {
            relay.holdInTurn(c.turns);
        } else {
            relay.hold(c.turns[turn++ % c.turns.size()]);
        }
        startRun();
        const size_t atStart = relay.askedAfter().size();
        for (int i = 0; i < intervals; ++i) {
            size_t asked = relay.askedAfter().size();
            RunLoop::main().advance(kNumberingPollInterval);
            settle();
            if (!c.eachAsk && relay.askedAfter().size() != asked)
                relay.hold(c.turns[turn++ % c.turns.size()]);
        }
        EXPECT_LE(relay.askedAfter().size() - atStart, mostAsks);
        EXPECT_EQ(heardTexts(), c.heard);

        relay.hold(relayListing({{kTrillion + 1, "news", 5000}}, kTrillion + 1));
        int waited = 0;
        while (heardTexts().size() == c.heard.size() && waited < ChatRelayNumbering::longestWait) {
            RunLoop::main().advance(kNumberingPollInterval);
            settle();
            ++waited;
        }
        ASSERT_EQ(heardTexts().size(), c.heard.size() + 1) << "the news never came";
        EXPECT_EQ(heardTexts().back(), "news");
        const size_t asked = relay.askedAfter().size();
        for (int i = 0; i < 3; ++i) {
            RunLoop::main().advance(kNumberingPollInterval);
            settle();
        }
        EXPECT_EQ(relay.askedAfter().size(), asked + 3) << "asked every interval again";
    }
}
