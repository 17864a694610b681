/*
 * Judges each message of a poll by two records: the ids taken since the relay last fell behind,
 * and the copies taken in this run. Reading a poll also moves the position the relay is asked from
 * next and sets how many timer ticks pass before the next poll. Falling behind clears the ids but
 * keeps the copy counts, which are what a start-over is judged by.
 */
#include "Platform/Chat/ChatRelayNumbering.h"

#include <algorithm>
#include <cassert>
#include <iterator>

std::vector<bool> ChatRelayNumbering::read(const std::vector<Answer>& poll,
                                           const std::vector<ChatMessageDigest>& digests, int64_t keptCursor,
                                           const Held& held) {
    std::vector<bool> fresh;
    // New in this poll: remembered and counted once it is read, as no kept copy stands for them yet.
    std::multiset<Key> taken;
    bool repeated = false;
    bool behind = false;
    std::optional<int64_t> toldNewest;
    for (const Answer& answer : poll) {
        if (isBehind(answer)) {
            behind = true;
            toldNewest = answer.batch.newest;
            position_ = 0;
            startingOver_ = true;
            forgetIds();
            // Placeholders keep `fresh` in step with `digests`: after a behind answer of 3
            // messages, the next answer's first one must read digests[3].
            fresh.resize(fresh.size() + answer.batch.messages.size(), false);
            continue;
        }
        std::optional<int64_t> newest = answer.batch.newest;
        // If the behind answer told 5 and this one tells 9, the bound stays 5.
        if (toldNewest) newest = std::min(newest.value_or(*toldNewest), *toldNewest);
        int64_t vouched = answer.after;
        if (newest) {
            vouched = *newest;
        } else {
            for (const ChatRelay::Relayed& relayed : answer.batch.messages)
                vouched = std::max(vouched, relayed.id);
        }
        const bool startOver = startingOver_ && answer.after == 0;
        // Of each content, how many alike this answer listed before.
        std::map<ChatMessageDigest, size_t> listed;
        int64_t reached = answer.after;
        for (const ChatRelay::Relayed& relayed : answer.batch.messages) {
            const size_t index = fresh.size();
            assert(index < digests.size());
            const Key key{relayed.id, digests[index]};
            const bool known = !startOver && (remembers(key) || taken.contains(key));
            bool isNew;
            if (startOver) {
                // With two copies held and three alike listed, `accounted` runs 0, 1, 2: the first
                // two are held, the third is new.
                isNew = !holds(index, key.second, listed[key.second]++, held);
            } else {
                bool vouchedNew = relayed.id > std::max(keptCursor, answer.after) && relayed.id <= vouched;
                isNew =
                    !known && (vouchedNew || !holds(index, key.second, tiedUpTo(key.second, vouched), held));
            }
            if (isNew) {
                taken.insert(key);
            } else {
                repeated = true;
                // Held by a copy, which this id now accounts for.
                if (!known) remember(key);
            }
            // Asked after 10 with newest 12, ids 11, 12 and 15 move the position to 12, not 15.
            // When 15 is listed again, its remembered key shows it as known.
            if (relayed.id <= vouched) reached = std::max(reached, relayed.id);
            fresh.push_back(isNew);
        }
        position_ = reached;
        // Until it reaches past the start, every answer from there starts over again.
        if (startOver && reached > 0) startingOver_ = false;
    }
    // A start-over ignores ids, so one key can stand here twice: it is remembered once but counted
    // as two copies.
    for (const Key& key : taken) {
        remember(key);
        countTaken(key.second);
    }
    // An answered poll that lists nothing counts as progress, so a quiet relay is still asked at
    // every interval.
    finishPoll(!taken.empty() || (!poll.empty() && !behind && !repeated));
    return fresh;
}

bool ChatRelayNumbering::tick() {
    if (--intervalsLeft_ > 0) return false;
    // Until the poll asked now has been read.
    intervalsLeft_ = 1;
    return true;
}

// The run's count and the client's kept copies are compared separately, never added, since one
// message can be in both.
bool ChatRelayNumbering::holds(size_t index, ChatMessageDigest digest, size_t accounted,
                               const Held& held) const {
    auto taken = takenCount_.find(digest);
    return (taken != takenCount_.end() && taken->second > accounted) || held(index, accounted);
}

void ChatRelayNumbering::remember(const Key& key) {
    // A key already known must not enter the deque again, or dropping its older entry would erase
    // the id while the newer one remains.
    if (!idsByDigest_[key.second].insert(key.first).second) return;
    remembered_.push_back(key);
    if (remembered_.size() <= rememberedIds) return;
    const Key& oldest = remembered_.front();
    auto ids = idsByDigest_.find(oldest.second);
    ids->second.erase(oldest.first);
    if (ids->second.empty()) idsByDigest_.erase(ids);
    // Popped last, because `oldest` refers into the deque.
    remembered_.pop_front();
}

bool ChatRelayNumbering::remembers(const Key& key) const {
    auto ids = idsByDigest_.find(key.second);
    return ids != idsByDigest_.end() && ids->second.contains(key.first);
}

size_t ChatRelayNumbering::tiedUpTo(ChatMessageDigest digest, int64_t newest) const {
    auto ids = idsByDigest_.find(digest);
    if (ids == idsByDigest_.end()) return 0;
    // Ids 3, 5 and 9 with newest 5 give 2: the bound itself is included.
    return static_cast<size_t>(std::distance(ids->second.begin(), ids->second.upper_bound(newest)));
}

void ChatRelayNumbering::forgetIds() {
    remembered_.clear();
    idsByDigest_.clear();
}

void ChatRelayNumbering::countTaken(ChatMessageDigest digest) {
    ++takenCount_[digest];
    takenInRun_.push_back(digest);
    if (takenInRun_.size() <= rememberedIds) return;
    auto oldest = takenCount_.find(takenInRun_.front());
    if (--oldest->second == 0) takenCount_.erase(oldest);
    takenInRun_.pop_front();
}

void ChatRelayNumbering::finishPoll(bool progressed) {
    // Polls without progress wait 2, 4, 8, 16 and then 32 intervals.
    wait_ = progressed ? 1 : std::min(wait_ * 2, longestWait);
    intervalsLeft_ = wait_;
}
