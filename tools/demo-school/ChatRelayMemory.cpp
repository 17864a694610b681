/*
 * Keeps a chat relay's recent messages, the ids each sender has used and the pictures being
 * served, dropping the oldest of each at a bound. Messages carry rising ids, so a reader passes
 * the last id it knows to after() and gets what came later.
 */
#include "demo-school/ChatRelayMemory.h"

#include <algorithm>
#include <chrono>

namespace {

const char* const kPictureTypes[] = {"image/png", "image/jpeg"};

int64_t microsecondsNow() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

void ChatRelayMemory::keep(Value message, int64_t id) {
    lastId_ = id;
    message.set("id", id);
    inbox_.push_back(std::move(message));
    if (inbox_.size() > kKeptMessages) inbox_.pop_front();
}

void ChatRelayMemory::seed(const std::vector<Value>& messages) {
    for (const Value& message : messages) keep(message, lastId_ + 1);
}

void ChatRelayMemory::deliver(Value message) {
    // Ids follow the clock but still rise when it stands still or goes back: with 100 as the last
    // id and a clock at 100, the next is 101.
    keep(std::move(message), std::max<int64_t>(lastId_ + 1, microsecondsNow()));
}

int64_t ChatRelayMemory::newest() const {
    // The clock that numbers the next message may not have moved past this microsecond yet.
    return std::max<int64_t>(lastId_, microsecondsNow() - 1);
}

Value::Array ChatRelayMemory::after(int64_t cursor) const {
    Value::Array messages;
    for (const Value& message : inbox_) {
        if (message["id"].integer() > cursor) messages.push_back(message);
    }
    return messages;
}

bool ChatRelayMemory::isNew(const std::string& sender, const std::string& messageUId) {
    // Without an id a repeat cannot be recognised, so the message counts as new.
    if (messageUId.empty()) return true;
    std::deque<std::string>& sent = sentIds_[sender];
    if (std::find(sent.begin(), sent.end(), messageUId) != sent.end()) return false;
    sent.push_back(messageUId);
    if (sent.size() > kKeptMessages) sent.pop_front();
    return true;
}

std::string ChatRelayMemory::keepPicture(FakeSchoolServer& server, const std::string& picture, bool png) {
    // Stops once nothing is left, so a picture above the whole allowance is still kept, alone.
    while (!pictures_.empty() &&
           (pictures_.size() >= kMostPictures || pictureBytes_ + picture.size() > kAllPictures)) {
        server.forget(pictures_.front().first);
        pictureBytes_ -= pictures_.front().second;
        pictures_.pop_front();
    }
    // The counter never goes back, so a forgotten picture's path is not reused.
    std::string path = "/chat/pictures/" + std::to_string(++picturesServed_) + (png ? ".png" : ".jpg");
    server.reply(path, ScriptedReply::raw(200, kPictureTypes[png ? 0 : 1], picture));
    pictures_.emplace_back(path, picture.size());
    pictureBytes_ += picture.size();
    return path;
}
