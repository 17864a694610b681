#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// One HTTP/1.1 request as its bytes arrive: whole once its head and its body (of the length it
// declares, or chunked to its last chunk) are in, refused as soon as it passes a bound or breaks
// the framing, however it is framed, before the rest of it is taken. It keeps the bytes of the
// request, for a server to read it from once whole; what follows a whole request is dropped. A
// head that asks to be told to go on ("Expect: 100-continue") loses that line: the caller answers
// it, see wantsContinue().
//
//   ArrivingRequest request(64 * 1024, 32 * 1024 * 1024);
//   while (request.state() == ArrivingRequest::State::arriving) request.take(nextBytes());
//   if (request.state() == ArrivingRequest::State::refused) answer(request.refusal());
class ArrivingRequest {
public:
    enum class State { arriving, whole, refused };

    // A head (request line and header fields) of at most `largestHead` bytes, and a body of at most
    // `largestBody` bytes as sent, chunk framing included.
    ArrivingRequest(size_t largestHead, size_t largestBody);

    State take(std::string_view bytes);
    State state() const { return state_; }
    // The status that answers a refused request: 400, 413, 431 or 501.
    int refusal() const { return refusal_; }
    // True from when the head is in, if its sender waits to be told to go on before the body.
    bool wantsContinue() const { return wantsContinue_; }
    const std::string& bytes() const { return bytes_; }
    // The most bytes the request can take before it is whole or refused: one past the head's bound
    // until the head is in, then the head and the body it declares, or one past the body's bound
    // when it is chunked.
    size_t mostBytes() const;
    // Hands over the bytes kept.
    std::string release();

private:
    enum class Chunk { size, data, dataEnd, trailer };

    void readHead();
    bool readFields(std::string_view fields);
    void readBody();
    void readChunks();
    void refuse(int status);

    size_t largestHead_;
    size_t largestBody_;
    std::string bytes_;
    State state_ = State::arriving;
    int refusal_ = 0;
    bool wantsContinue_ = false;
    // Where the body starts once the head is in (0 before), and how far it has been read.
    size_t bodyStart_ = 0;
    size_t parsed_ = 0;
    bool chunked_ = false;
    uint64_t contentLength_ = 0;
    Chunk chunk_ = Chunk::size;
    uint64_t chunkLeft_ = 0;
    // Where the line being read (a chunk's size or a trailer field) starts.
    size_t lineStart_ = 0;
};
