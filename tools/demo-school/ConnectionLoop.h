#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "demo-school/ArrivingRequest.h"
#include "demo-school/WorkerPool.h"

// Serves the connections of a listening socket, one request each, so that no client holds up
// another however slowly it sends or reads: one thread of its own reads every request as its bytes
// come and writes every answer as the client takes it, and a worker is taken only to answer a
// request once it is whole. Bounded whoever connects: at most `mostConnections` at once (the next
// wait to be accepted); a head past `largestHead` or a body past `largestBody` is refused while it
// arrives, however it is framed. Each connection holds up to `ownBytes` of its request and of its
// answer; past that they draw on `sharedBytes`: a request is read on past its own bytes once it
// has a share as large as its head says it can come to, and while the answers not yet taken hold
// all of `sharedBytes`, whole requests wait to be answered. A request not whole within `timeLimit`
// is answered 408 (503 when it waited that long to be answered); its time runs from its connection,
// and again from when a share it waited for came and from each read that found more bytes waiting
// than it took, since until then the wait was the server's. An answer not taken within `timeLimit`
// is dropped with its connection.
class ConnectionLoop {
public:
    // Answers a whole request, given its bytes, with the bytes of the answer; called on a worker.
    // `socket` is the connection's, open until then, for naming its ends only.
    using Answerer = std::function<std::string(std::string request, int socket)>;

    struct Limits {
        size_t largestHead;
        size_t largestBody;
        std::chrono::milliseconds timeLimit;
        size_t mostConnections;
        size_t mostWorkers;
        size_t ownBytes;
        size_t sharedBytes;
    };

    // Takes over `listening`, a socket bound and listening, and serves it from then on; its
    // threads take `threadName`.
    ConnectionLoop(int listening, const Limits& limits, Answerer answerer, const char* threadName);
    // Stops taking connections and closes them all once the answers under way are done.
    ~ConnectionLoop();
    ConnectionLoop(const ConnectionLoop&) = delete;
    ConnectionLoop& operator=(const ConnectionLoop&) = delete;

    // What the connections hold now: requests arriving or being answered, and answers not yet taken.
    size_t heldBytes() const { return heldBytes_; }

private:
    using Clock = std::chrono::steady_clock;

    struct Connection {
        enum class Phase { arriving, whole, answering, writing, draining };

        explicit Connection(const Limits& limits) : request(limits.largestHead, limits.largestBody) {}

        Phase phase = Phase::arriving;
        ArrivingRequest request;
        bool toldToGoOn = false;
        // What is still to be written: the go-on line, then the answer.
        std::string out;
        size_t written = 0;
        Clock::time_point deadline;
        // The bytes of its request, kept until it is answered, and its share of the shared bytes.
        size_t requestBytes = 0;
        size_t reserved = 0;
        size_t held = 0;
        size_t unsent = 0;
        // Its request is not read on until a share is free; its time stands still meanwhile.
        bool waitingForShare = false;
    };

    void run();
    void accept();
    void readRequest(int fd, Connection& connection);
    void write(int fd, Connection& connection);
    void drain(int fd);
    void answer(Connection& connection, std::string bytes);
    void refuse(Connection& connection, int status);
    void dispatch(int fd, Connection& connection);
    void takeAnswers();
    void expire();
    void close(int fd);
    void reserve(Connection& connection);
    // Counts what `connection` holds again.
    void recount(Connection& connection);
    // Its request is answered or dropped: its bytes and its share go.
    void forgetRequest(Connection& connection);
    // How many more bytes `connection` may hold.
    size_t room(const Connection& connection) const;
    void wake();

    const Limits limits_;
    const Answerer answerer_;
    const char* const threadName_;
    int listening_;
    int wake_;
    std::map<int, Connection> connections_;
    // The shares of the requests arriving or being answered, and the answers past their own bytes.
    size_t sharedUsed_ = 0;
    size_t unsentBytes_ = 0;
    std::atomic<size_t> heldBytes_ = 0;
    bool acceptPaused_ = false;
    std::atomic<bool> stopping_ = false;

    std::mutex answeredMutex_;
    std::vector<std::pair<int, std::string>> answered_;

    WorkerPool pool_;
    std::thread thread_;
};
