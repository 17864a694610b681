/*
 * Runs one thread around poll, watching the listening socket, an eventfd and the client sockets,
 * and moves each connection through its phases: arriving, whole, answering, writing, draining.
 * While that thread runs, it alone touches the connection map and the byte counts that decide who
 * may read on or be answered. A worker gets the request's bytes by value and hands its answer back
 * through a list under a mutex, then wakes the loop, which does the sending. The counts must
 * follow every change to a connection's buffers, since reading and dispatching are held back by
 * them.
 */
#include "demo-school/ConnectionLoop.h"

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace {

constexpr size_t kReadSize = 64 * 1024;
const std::string kGoOn = "HTTP/1.1 100 Continue\r\n\r\n";

const char* statusReason(int status) {
    switch (status) {
        case 400:
            return "Bad Request";
        case 408:
            return "Request Timeout";
        case 413:
            return "Payload Too Large";
        case 431:
            return "Request Header Fields Too Large";
        case 501:
            return "Not Implemented";
        default:
            return "Service Unavailable";
    }
}

// Stops at zero, as the unsigned subtraction would wrap: with 10 own bytes, 25 held give 15 and 8
// held give 0.
size_t pastOwn(size_t held, size_t own) {
    return held > own ? held - own : 0;
}

}  // namespace

ConnectionLoop::ConnectionLoop(int listening, const Limits& limits, Answerer answerer, const char* threadName)
    : limits_(limits),
      answerer_(std::move(answerer)),
      threadName_(threadName),
      listening_(listening),
      wake_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)),
      pool_(limits.mostWorkers, threadName) {
    // Started in the body, once the members run uses, the pool among them, are built.
    thread_ = std::thread([this] { run(); });
}

// The flag is set before the wake, so the loop sees it on leaving poll. Joining the loop before
// the pool shuts down means nothing more is enqueued and the connections can be walked without a
// lock.
ConnectionLoop::~ConnectionLoop() {
    stopping_ = true;
    wake();
    thread_.join();
    // The answers under way name their connections' sockets until they are done.
    pool_.shutdown();
    for (const auto& [fd, connection] : connections_) ::close(fd);
    ::close(listening_);
    ::close(wake_);
}

// Wakes that come before the loop reads the eventfd add up to one; none is lost, because
// takeAnswers empties the whole list each time.
void ConnectionLoop::wake() {
    uint64_t one = 1;
    [[maybe_unused]] ssize_t written = ::write(wake_, &one, sizeof one);
}

void ConnectionLoop::run() {
    pthread_setname_np(pthread_self(), threadName_);
    std::vector<pollfd> watched;
    std::vector<int> fds;
    while (!stopping_) {
        // Answers come first, so that dispatch judges by the current unsent bytes; expire comes
        // after dispatch, so that a whole request gets its chance at a worker before it is
        // answered 503.
        takeAnswers();
        for (auto& [fd, connection] : connections_) {
            if (connection.phase == Connection::Phase::whole) dispatch(fd, connection);
        }
        expire();

        // The two vectors run in step: fds[i] is the connection behind watched[i], or -1 for the
        // eventfd and the listener.
        watched.assign({{wake_, POLLIN, 0}});
        fds.assign({-1});
        // A full loop leaves the listener out of poll, or a waiting client would make poll return
        // at once over and over.
        if (connections_.size() < limits_.mostConnections && !acceptPaused_) {
            watched.push_back({listening_, POLLIN, 0});
            fds.push_back(-1);
        }
        auto soonest = Clock::time_point::max();
        for (auto& [fd, connection] : connections_) {
            using Phase = Connection::Phase;
            short events = 0;
            if (connection.written < connection.out.size()) events |= POLLOUT;
            // Before room is asked, since a share granted here is what makes more room.
            if (connection.phase == Phase::arriving) reserve(connection);
            if ((connection.phase == Phase::arriving && room(connection) > 0) ||
                connection.phase == Phase::draining)
                events |= POLLIN;
            // A request being answered has no deadline here, and one waiting for a share has its
            // clock stopped; either would otherwise cut the timeout to zero again and again.
            if (connection.phase != Phase::answering && !connection.waitingForShare)
                soonest = std::min(soonest, connection.deadline);
            // Poll reports a hang-up even when no events are asked for, so a silent entry left in
            // would spin the loop when its client goes away.
            if (events == 0) continue;
            watched.push_back({fd, events, 0});
            fds.push_back(fd);
        }
        int timeout = -1;
        if (soonest != Clock::time_point::max()) {
            // Rounded up: 0.4 ms left becomes 1, not a run of zero timeouts until the deadline
            // passes. The clamp makes a past deadline 0 and a distant one a minute, after which
            // the loop simply looks again.
            auto left = std::chrono::ceil<std::chrono::milliseconds>(soonest - Clock::now());
            timeout = static_cast<int>(std::clamp<int64_t>(left.count(), 0, 60'000));
        }
        if (::poll(watched.data(), watched.size(), timeout) < 0 && errno != EINTR) break;

        for (size_t i = 0; i < watched.size(); ++i) {
            const pollfd& entry = watched[i];
            if (entry.revents == 0) continue;
            if (entry.fd == wake_) {
                // Reading sets the counter back to zero; otherwise poll would keep reporting it.
                uint64_t count;
                [[maybe_unused]] ssize_t read = ::read(wake_, &count, sizeof count);
            } else if (entry.fd == listening_) {
                accept();
            } else {
                auto found = connections_.find(fds[i]);
                if (found == connections_.end()) continue;
                Connection& connection = found->second;
                if (entry.revents & (POLLERR | POLLNVAL)) {
                    close(fds[i]);
                    continue;
                }
                if (entry.revents & POLLOUT) write(fds[i], connection);
                // The write may have closed and erased the connection, leaving the reference
                // dangling.
                if (!connections_.contains(fds[i])) continue;
                if (entry.revents & (POLLIN | POLLHUP)) {
                    if (connection.phase == Connection::Phase::arriving)
                        readRequest(fds[i], connection);
                    else if (connection.phase == Connection::Phase::draining)
                        drain(fds[i]);
                }
            }
        }
    }
}

// The loop goes on until accept4 fails, so it needs `listening_` itself to be non-blocking; the
// flag passed below applies only to the new socket.
void ConnectionLoop::accept() {
    while (connections_.size() < limits_.mostConnections) {
        int fd = ::accept4(listening_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            // Out of descriptors: wait until a connection closes rather than spin on the listener.
            if (errno == EMFILE || errno == ENFILE) acceptPaused_ = true;
            return;
        }
        Connection& connection = connections_.try_emplace(fd, limits_).first->second;
        connection.deadline = Clock::now() + limits_.timeLimit;
    }
}

// A request takes its share of the shared bytes whole, once its head says how large it can come
// to, or waits to be read until the share is free: shares taken bit by bit could all run out with
// no request whole. The wait is the server's, not the client's: its time starts again with the share.
void ConnectionLoop::reserve(Connection& connection) {
    // With 64 KB of its own, a request that can come to 1 MB needs a share of 960 KB; one that
    // fits its own bytes needs none and never waits.
    size_t needed = pastOwn(connection.request.mostBytes(), limits_.ownBytes);
    if (connection.reserved >= needed) return;
    if (sharedUsed_ + needed > limits_.sharedBytes) {
        connection.waitingForShare = true;
        return;
    }
    // Only the growth is added, as the share held so far is counted already.
    sharedUsed_ += needed - connection.reserved;
    connection.reserved = needed;
    if (!connection.waitingForShare) return;
    connection.waitingForShare = false;
    connection.deadline = Clock::now() + limits_.timeLimit;
}

size_t ConnectionLoop::room(const Connection& connection) const {
    size_t allowed = limits_.ownBytes + connection.reserved;
    return allowed - std::min(connection.requestBytes, allowed);
}

// Takes the connection's last counted figures out of the totals and puts the present ones in, so
// it may be called any number of times. With 100 own bytes, an answer going from 250 unsent to 130
// gives back 120 shared bytes. The request's share is not counted here but through `reserved`.
void ConnectionLoop::recount(Connection& connection) {
    size_t unsent = connection.out.size() - connection.written;
    size_t held = connection.requestBytes + unsent;
    sharedUsed_ =
        sharedUsed_ - pastOwn(connection.unsent, limits_.ownBytes) + pastOwn(unsent, limits_.ownBytes);
    heldBytes_ = heldBytes_ - connection.held + held;
    unsentBytes_ = unsentBytes_ - connection.unsent + unsent;
    connection.held = held;
    connection.unsent = unsent;
}

void ConnectionLoop::forgetRequest(Connection& connection) {
    sharedUsed_ -= connection.reserved;
    connection.reserved = 0;
    connection.requestBytes = 0;
    recount(connection);
}

void ConnectionLoop::readRequest(int fd, Connection& connection) {
    // A recv of zero bytes returns 0, which would be taken for the client closing.
    if (room(connection) == 0) return;
    char buffer[kReadSize];
    size_t asked = std::min(sizeof buffer, room(connection));
    ssize_t got = ::recv(fd, buffer, asked, 0);
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) return;
    // A client that gives up before its request is whole is owed nothing.
    if (got <= 0) return close(fd);
    // A full read: the client's bytes were waiting to be read, so the time so far was the server's,
    // which a loaded machine stretches.
    if (static_cast<size_t>(got) == asked) connection.deadline = Clock::now() + limits_.timeLimit;
    ArrivingRequest& request = connection.request;
    request.take(std::string_view(buffer, static_cast<size_t>(got)));
    connection.requestBytes = request.bytes().size();
    recount(connection);
    if (request.state() == ArrivingRequest::State::refused) return refuse(connection, request.refusal());
    // The next pass of the loop dispatches it, or leaves it whole while unsent answers fill the
    // shared bytes.
    if (request.state() == ArrivingRequest::State::whole) connection.phase = Connection::Phase::whole;
    // Last: a client gone closes the connection as it is written to.
    if (request.wantsContinue() && !connection.toldToGoOn) {
        connection.toldToGoOn = true;
        connection.out += kGoOn;
        write(fd, connection);
    }
}

void ConnectionLoop::dispatch(int fd, Connection& connection) {
    // The answers not yet taken hold all they may: the request waits, holding no worker. Requests
    // alone never hold one up, or those already whole could wait on one another for ever.
    if (unsentBytes_ >= limits_.sharedBytes) return;
    connection.phase = Connection::Phase::answering;
    // The worker gets the descriptor and never the Connection, which belongs to the loop. The
    // request's bytes stay counted until its answer is taken.
    pool_.enqueue([this, fd, request = connection.request.release()]() mutable {
        std::string bytes = answerer_(std::move(request), fd);
        {
            std::lock_guard lock(answeredMutex_);
            answered_.emplace_back(fd, std::move(bytes));
        }
        wake();
    });
}

void ConnectionLoop::takeAnswers() {
    std::vector<std::pair<int, std::string>> answers;
    {
        std::lock_guard lock(answeredMutex_);
        // Swapped out under the lock, so that workers can hand in more while these are dealt with.
        answers.swap(answered_);
    }
    for (auto& [fd, bytes] : answers) {
        auto found = connections_.find(fd);
        if (found != connections_.end()) answer(found->second, std::move(bytes));
    }
}

// Only queues the bytes, behind a go-on line that may not be fully sent; the loop writes them once
// the socket takes them. The count comes last, so that it sees the request gone and the answer
// added.
void ConnectionLoop::answer(Connection& connection, std::string bytes) {
    connection.phase = Connection::Phase::writing;
    connection.request = ArrivingRequest(limits_.largestHead, limits_.largestBody);
    connection.out += bytes;
    connection.deadline = Clock::now() + limits_.timeLimit;
    forgetRequest(connection);
}

void ConnectionLoop::refuse(Connection& connection, int status) {
    answer(connection, "HTTP/1.1 " + std::to_string(status) + " " + statusReason(status) +
                           "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
}

void ConnectionLoop::write(int fd, Connection& connection) {
    while (connection.written < connection.out.size()) {
        ssize_t sent = ::send(fd, connection.out.data() + connection.written,
                              connection.out.size() - connection.written, MSG_NOSIGNAL);
        if (sent < 0 && (errno == EAGAIN || errno == EINTR)) break;
        if (sent < 0) return close(fd);
        connection.written += static_cast<size_t>(sent);
    }
    if (connection.written == connection.out.size()) {
        connection.out = std::string();
        connection.written = 0;
    }
    recount(connection);
    // In any other phase only the go-on line has gone out, and the connection must stay open for
    // the rest.
    if (!connection.out.empty() || connection.phase != Connection::Phase::writing) return;
    // What the client still sends is read and dropped until it closes: closing with it unread
    // would reset the connection, and the client could lose the answer.
    ::shutdown(fd, SHUT_WR);
    connection.phase = Connection::Phase::draining;
    connection.deadline = Clock::now() + limits_.timeLimit;
}

// The deadline is not moved here, so a client that keeps sending is still cut off when its time is
// up.
void ConnectionLoop::drain(int fd) {
    char buffer[kReadSize];
    for (;;) {
        ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got < 0 && (errno == EAGAIN || errno == EINTR)) return;
        if (got <= 0) return close(fd);
    }
}

void ConnectionLoop::expire() {
    auto now = Clock::now();
    // Closing erases from the map, so it waits until the walk over the map is done.
    std::vector<int> ended;
    for (auto& [fd, connection] : connections_) {
        if (connection.deadline > now) continue;
        switch (connection.phase) {
            case Connection::Phase::arriving:
                if (!connection.waitingForShare) refuse(connection, 408);
                break;
            case Connection::Phase::whole:
                refuse(connection, 503);
                break;
            case Connection::Phase::answering:
                break;
            case Connection::Phase::writing:
            case Connection::Phase::draining:
                ended.push_back(fd);
                break;
        }
    }
    for (int fd : ended) close(fd);
}

void ConnectionLoop::close(int fd) {
    auto found = connections_.find(fd);
    if (found == connections_.end()) return;
    found->second.out = std::string();
    found->second.written = 0;
    // The buffer is emptied first, so that the recount in here takes all this connection held out
    // of the totals before its entry goes.
    forgetRequest(found->second);
    connections_.erase(found);
    ::close(fd);
    // A descriptor is free again, so the listener can be polled once more.
    acceptPaused_ = false;
}
