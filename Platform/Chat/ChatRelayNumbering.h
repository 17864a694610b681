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

#include "Platform/Chat/ChatRelay.h"

// What the chat client believes of a relay's numbering, so that every message a relay hands out
// is shown once, none lost and none twice, whatever the relay does with its ids (numbers from 1
// again, is restored from a backup, flaps between two states, lists ids out of order, twice, or
// beyond its own newest), and so that a relay whose answers make no progress is asked less often.
//
// The rule. An id is a label the relay gives, not a count; all the client believes of it is this.
// - A message it took in this run under the same id with the same content is not new. Otherwise
//   a message listed under an id above the kept cursor and above the id asked after, and at or
//   below the relay's newest, is new.
// - Any other message is new unless the client holds it already: as a kept message alike
//   (conversation, sender, kind, time and content) that no id the relay still numbers accounts
//   for. Copies are counted: two alike messages stay two. A message sent before its history was
//   cleared counts as held.
// - The client asks after the highest id an answer listed at or below its newest; the kept
//   cursor is the highest it ever asked after and never goes down, so a relay numbering below it
//   is judged by copies, in this run and the next. An answer whose newest is below the id asked
//   after is behind: the relay is asked again at once from its first message, and the newest it
//   told first still bounds that answer. Without a newest, an answer vouches for what it lists.
// - A poll that gets no answer, is behind, or only hands out again what the client holds makes no
//   progress: the next poll waits twice as many intervals as the last, up to `longestWait`. Any
//   other poll brings the wait back to one interval.
//
// Not synchronised: its owner guards it. What it remembers of ids lasts one run, for one user.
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
    // Whether the client holds a message alike the `index`th of the poll beyond the `tied` alike
    // ones that ids the relay still numbers account for.
    using Held = std::function<bool(size_t index, size_t tied)>;

    // Where the relay is asked from next.
    int64_t askAfter(int64_t keptCursor) const { return position_.value_or(keptCursor); }
    // Whether the relay is to be asked again from its first message.
    static bool isBehind(const Answer& answer) {
        return answer.batch.newest && *answer.batch.newest < answer.after;
    }
    // Reads a poll (its answers in the order asked; none when the relay did not answer) and tells
    // which of their messages, in order, are new. askAfter() then gives what the kept cursor is to
    // be raised to.
    std::vector<bool> read(const std::vector<Answer>& poll, int64_t keptCursor, const Held& held);

    // Counts an interval of the poll timer; whether the relay is to be asked at it.
    bool tick();

private:
    using Key = std::pair<int64_t, size_t>;

    void remember(const Key& key);
    bool remembers(const Key& key) const;
    // The ids up to `newest` under which content with this digest was taken in this run.
    size_t tiedUpTo(size_t digest, int64_t newest) const;
    void finishPoll(bool progressed);

    std::optional<int64_t> position_;
    // What was taken in this run, by id and content digest, oldest first; and its ids by digest.
    std::deque<Key> remembered_;
    std::map<size_t, std::set<int64_t>> idsByDigest_;
    int wait_ = 1;
    int intervalsLeft_ = 1;
};
