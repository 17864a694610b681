#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Foundation/Value.h"
#include "demo-school/FakeSchoolServer.h"

// What the demo school's chat relay keeps, bounded however much is sent: the newest messages
// waiting for the student, numbered as a chat service numbers them; the ids of the messages each
// sender sent last, by which a message sent again is taken once; and the newest pictures uploaded,
// served at addresses of their own. Not safe from several threads: the relay holds its lock.
class ChatRelayMemory {
public:
    // A phone's conversation shows the newest messages, and sends a message again soon or never.
    static constexpr size_t kKeptMessages = 100;
    static constexpr size_t kLargestPicture = 8 * 1024 * 1024;
    static constexpr size_t kAllPictures = 64 * 1024 * 1024;
    static constexpr size_t kMostPictures = 64;

    // What waits at the start, oldest first: ids 1 and up, the same every run, so that a run after
    // another hands none of it out twice.
    void seed(const std::vector<Value>& messages);
    // A message that comes later takes the time in microseconds, or one past the last id when that
    // is larger: a chat service never hands out an id twice, and the app keeps the last id it took
    // from run to run, so numbered from 1 again a new run's messages would hide behind the old ones.
    void deliver(Value message);
    // The kept messages with ids past `cursor`, oldest first.
    Value::Array after(int64_t cursor) const;
    // Where its numbering stands: no message kept later is numbered at or below it.
    int64_t newest() const;
    // False when `sender` sent a message of this id lately; a message without an id is always new.
    bool isNew(const std::string& sender, const std::string& messageUId);
    // Serves `picture`, of at most kLargestPicture, at a path of its own on `server`, which it
    // answers, and stops serving the oldest pictures past the bounds.
    std::string keepPicture(FakeSchoolServer& server, const std::string& picture, bool png);

private:
    void keep(Value message, int64_t id);

    std::deque<Value> inbox_;
    int64_t lastId_ = 0;
    // By sender, oldest first.
    std::map<std::string, std::deque<std::string>> sentIds_;
    // The paths served and their sizes, oldest first.
    std::deque<std::pair<std::string, size_t>> pictures_;
    size_t pictureBytes_ = 0;
    size_t picturesServed_ = 0;
};
