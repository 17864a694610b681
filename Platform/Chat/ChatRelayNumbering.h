#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "Platform/Chat/ChatMessageForm.h"
#include "Platform/Chat/ChatRelay.h"

// What the chat client believes of a relay's numbering, so that every message a relay hands out
// is shown once, none lost and none twice, whatever the relay does with its ids (numbers from 1
// again, is restored from a backup, flaps between two states, lists ids out of order, twice, or
// beyond its own newest, shuffles them at every ask), and so that a relay whose answers make no
// progress is asked less often. Messages are alike when their digests (ChatMessageForm) are.
//
// The rule. An id is a label the relay gives, not a count; all the client believes of it is this.
// - The client follows the relay on a way forward: it asks after the highest id an answer listed
//   at or below its newest. On it, a message taken under the same id with the same content is not
//   new. Otherwise a message listed under an id above the kept cursor and above the id asked
//   after, and at or below the relay's newest, is new. Any other message is new unless the client
//   holds it already: as a received copy alike, kept or taken in this run, that no id of this way
//   forward accounts for. Copies are counted: two alike messages stay two. A message sent before
//   its history was cleared counts as held. Without a newest, an answer vouches for what it lists.
// - An answer whose newest is below the id asked after is behind: the way forward ends, its ids
//   count for nothing from then on, and what it lists comes again in a start-over: the relay is
//   asked again at once from its first message. A start-over is judged wholly by counted content:
//   of the messages alike in it, the nth is new unless the client holds more than n copies. The
//   newest the relay told first still bounds it; once its ids reach past the start, they begin a
//   new way forward, and until then the next answer from the start is a start-over too.
// - The kept cursor is the highest id the client ever asked after and never goes down, so a relay
//   numbering below it is judged by copies, in this run and the next.
// - A poll that gets no answer, is behind, or only hands out again what the client holds makes no
//   progress: the next poll waits twice as many intervals as the last, up to `longestWait`. Any
//   other poll brings the wait back to one interval.
//
// Not synchronised: its owner guards it. What it remembers of ids and copies lasts one run, for
// one user.
class ChatRelayNumbering {
public:
    // More than a relay hands out again in practice, and little memory: an id and a digest each.
    static constexpr size_t rememberedIds = 10000;
    static constexpr int longestWait = 32;

    // One answer of a poll, to asking after `after`.
    struct Answer {
        int64_t after = 0;
        ChatRelay::Batch batch;
    };
    // Whether the client keeps more than `accounted` received messages alike the `index`th of the
    // poll, or cleared it from its history.
    using Held = std::function<bool(size_t index, size_t accounted)>;

    // Where the relay is asked from next.
    int64_t askAfter(int64_t keptCursor) const { return position_.value_or(keptCursor); }
    // Whether the relay is to be asked again from its first message.
    static bool isBehind(const Answer& answer) {
        return answer.batch.newest && *answer.batch.newest < answer.after;
    }
    // Reads a poll (its answers in the order asked, a behind one only last or followed by the ask
    // from the start; none when the relay did not answer) whose messages, in order, have
    // `digests`, and tells which of them are new. askAfter() then gives what the kept cursor is to
    // be raised to.
    std::vector<bool> read(const std::vector<Answer>& poll, const std::vector<ChatMessageDigest>& digests,
                           int64_t keptCursor, const Held& held);

    // Counts an interval of the poll timer; whether the relay is to be asked at it.
    bool tick();

private:
    using Key = std::pair<int64_t, ChatMessageDigest>;

    // Whether the client holds a message alike the `index`th of the poll beyond `accounted` copies.
    bool holds(size_t index, ChatMessageDigest digest, size_t accounted, const Held& held) const;
    void remember(const Key& key);
    bool remembers(const Key& key) const;
    // The ids of this way forward up to `newest` under which content with this digest was taken.
    size_t tiedUpTo(ChatMessageDigest digest, int64_t newest) const;
    void forgetIds();
    void countTaken(ChatMessageDigest digest);
    void finishPoll(bool progressed);

    std::optional<int64_t> position_;
    // Whether the relay fell behind and no answer from its start has reached past it since.
    bool startingOver_ = false;
    // What was taken on this way forward, by id and content digest, oldest first; and its ids by
    // digest.
    std::deque<Key> remembered_;
    std::map<ChatMessageDigest, std::set<int64_t>> idsByDigest_;
    // The copies taken in this run, whatever their ids: those of a kind that is not kept too.
    std::deque<ChatMessageDigest> takenInRun_;
    std::map<ChatMessageDigest, size_t> takenCount_;
    int wait_ = 1;
    int intervalsLeft_ = 1;
};
