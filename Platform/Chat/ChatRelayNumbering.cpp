#include "Platform/Chat/ChatRelayNumbering.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace {

// The content of a relayed message as the relay hands it out: its conversation, sender, kind,
// time and bytes. Only the relay's own messages are told apart by it, so a digest that the relay
// could make collide costs it nothing it could not do by leaving a message out.
size_t relayedContentDigest(const ChatIncomingMessage& message) {
    std::string text =
        std::to_string(static_cast<int>(message.conversationType)) + ":" + std::to_string(message.sentTime);
    for (const std::string* field :
         {&message.targetId, &message.senderUserId, &message.objectName, &message.bytes}) {
        text += ":" + std::to_string(field->size()) + ":";
        text += *field;
    }
    return std::hash<std::string>{}(text);
}

}  // namespace

std::vector<bool> ChatRelayNumbering::read(const std::vector<Answer>& poll, int64_t keptCursor,
                                           const Held& held) {
    std::vector<bool> fresh;
    // New in this poll: remembered once it is read, as no kept copy stands for them yet.
    std::set<Key> taken;
    bool repeated = false;
    bool behind = false;
    std::optional<int64_t> toldNewest;
    size_t index = 0;
    for (const Answer& answer : poll) {
        std::optional<int64_t> newest = answer.batch.newest;
        if (toldNewest) newest = std::min(newest.value_or(*toldNewest), *toldNewest);
        int64_t vouched = answer.after;
        if (newest) {
            vouched = *newest;
        } else {
            for (const ChatRelay::Relayed& relayed : answer.batch.messages)
                vouched = std::max(vouched, relayed.id);
        }
        int64_t reached = answer.after;
        for (const auto& [id, message] : answer.batch.messages) {
            Key key{id, relayedContentDigest(message)};
            bool known = remembers(key) || taken.contains(key);
            bool vouchedNew = id > std::max(keptCursor, answer.after) && id <= vouched;
            bool isNew = !known && (vouchedNew || !held(index, tiedUpTo(key.second, vouched)));
            if (isNew) {
                taken.insert(key);
            } else {
                repeated = true;
                // Held by a kept copy, which this id now accounts for.
                if (!known) remember(key);
            }
            if (id <= vouched) reached = std::max(reached, id);
            fresh.push_back(isNew);
            ++index;
        }
        if (isBehind(answer)) {
            behind = true;
            toldNewest = answer.batch.newest;
            position_ = 0;
        } else {
            position_ = reached;
        }
    }
    for (const Key& key : taken) remember(key);
    finishPoll(!taken.empty() || (!poll.empty() && !behind && !repeated));
    return fresh;
}

bool ChatRelayNumbering::tick() {
    if (--intervalsLeft_ > 0) return false;
    // Until the poll asked now has been read.
    intervalsLeft_ = 1;
    return true;
}

void ChatRelayNumbering::remember(const Key& key) {
    if (!idsByDigest_[key.second].insert(key.first).second) return;
    remembered_.push_back(key);
    if (remembered_.size() <= rememberedIds) return;
    const Key& oldest = remembered_.front();
    auto ids = idsByDigest_.find(oldest.second);
    ids->second.erase(oldest.first);
    if (ids->second.empty()) idsByDigest_.erase(ids);
    remembered_.pop_front();
}

bool ChatRelayNumbering::remembers(const Key& key) const {
    auto ids = idsByDigest_.find(key.second);
    return ids != idsByDigest_.end() && ids->second.contains(key.first);
}

size_t ChatRelayNumbering::tiedUpTo(size_t digest, int64_t newest) const {
    auto ids = idsByDigest_.find(digest);
    if (ids == idsByDigest_.end()) return 0;
    return static_cast<size_t>(std::distance(ids->second.begin(), ids->second.upper_bound(newest)));
}

void ChatRelayNumbering::finishPoll(bool progressed) {
    wait_ = progressed ? 1 : std::min(wait_ * 2, longestWait);
    intervalsLeft_ = wait_;
}
