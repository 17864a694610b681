#include "Platform/Foundation/RunLoopPoller.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

short pollEventsOf(RunLoopPoller::Events events) {
    short asked = 0;
    if (events & RunLoopPoller::readable) asked |= POLLIN;
    if (events & RunLoopPoller::writable) asked |= POLLOUT;
    return asked;
}

RunLoopPoller::Events readyEventsOf(short returned) {
    RunLoopPoller::Events ready = 0;
    // A hang-up is read as an end of input by whoever reads it.
    if (returned & (POLLIN | POLLHUP)) ready |= RunLoopPoller::readable;
    if (returned & POLLOUT) ready |= RunLoopPoller::writable;
    if (returned & (POLLERR | POLLHUP | POLLNVAL)) ready |= RunLoopPoller::failed;
    return ready;
}

}  // namespace

RunLoopPoller::RunLoopPoller() : wakeFd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    // Without it no other thread could wake the loop; nothing sensible goes on from there.
    if (wakeFd_ < 0) std::abort();
}

RunLoopPoller::~RunLoopPoller() {
    close(wakeFd_);
}

RunLoopPoller::WatchId RunLoopPoller::watch(int fd, Events events, Callback callback) {
    WatchId id = nextWatchId_++;
    watches_.emplace(id, Watch{fd, events, std::make_shared<Callback>(std::move(callback))});
    return id;
}

void RunLoopPoller::change(WatchId id, Events events) {
    if (auto it = watches_.find(id); it != watches_.end()) it->second.events = events;
}

void RunLoopPoller::unwatch(WatchId id) {
    watches_.erase(id);
}

void RunLoopPoller::wake() {
    uint64_t one = 1;
    // A full counter already wakes the loop, so a failed write loses nothing.
    [[maybe_unused]] auto written = write(wakeFd_, &one, sizeof one);
}

void RunLoopPoller::drainWake() {
    uint64_t count;
    [[maybe_unused]] auto taken = read(wakeFd_, &count, sizeof count);
}

bool RunLoopPoller::isWatching(int fd) const {
    return std::any_of(watches_.begin(), watches_.end(), [fd](const auto& entry) { return entry.second.fd == fd; });
}

bool RunLoopPoller::wait(std::chrono::nanoseconds timeout) {
    std::vector<pollfd> descriptors{{wakeFd_, POLLIN, 0}};
    std::vector<WatchId> ids;
    descriptors.reserve(watches_.size() + 1);
    ids.reserve(watches_.size());
    for (const auto& [id, watch] : watches_) {
        descriptors.push_back({watch.fd, pollEventsOf(watch.events), 0});
        ids.push_back(id);
    }
    auto left = std::max(timeout, std::chrono::nanoseconds::zero());
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
    timespec limit{static_cast<time_t>(seconds.count()), static_cast<long>((left - seconds).count())};
    if (ppoll(descriptors.data(), descriptors.size(), &limit, nullptr) <= 0) return false;

    bool ran = false;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (!descriptors[i + 1].revents) continue;
        // An earlier callback may have removed this watch, put another on the same descriptor, or
        // changed what it waits for.
        auto it = watches_.find(ids[i]);
        if (it == watches_.end()) continue;
        Events ready = readyEventsOf(descriptors[i + 1].revents) & (it->second.events | failed);
        if (!ready) continue;
        auto callback = it->second.callback;
        (*callback)(ready);
        ran = true;
    }
    return ran;
}
