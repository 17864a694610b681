/*
 * Feeds raw HTTP requests to an ArrivingRequest with small bounds and checks whether it finds them
 * whole, still arriving or refused. The first test runs a table of byte strings, each once in one
 * piece and once byte by byte, so the outcome may not depend on how the data is split on its way.
 * The second follows one request whose sender waits for leave before it sends the body.
 */
#include <gtest/gtest.h>

#include <string>

#include "demo-school/ArrivingRequest.h"

namespace {

constexpr size_t kHead = 128;
// Chunk framing counts towards this as well as data: three chunks of 8 carry only 24 bytes, but
// with their size lines and line ends 37 have arrived, and the table expects a refusal.
constexpr size_t kBody = 32;

using State = ArrivingRequest::State;

struct FramingCase {
    const char* name;
    std::string sent;
    State state;
    // The HTTP status to refuse with; 0 while the request is whole or still arriving.
    int refusal;
    // What is kept of a whole request.
    std::string kept;
};

const std::string kPost = "POST /chat/upload HTTP/1.1\r\nHost: 127.0.0.1\r\n";
const std::string kChunked = kPost + "Transfer-Encoding: chunked\r\n\r\n";

}  // namespace

TEST(ArrivingRequestTest, IsWholeAtTheEndOfItsFramingAndRefusedAsSoonAsItBreaksABound) {
    const FramingCase cases[] = {
        {"a head alone", "GET /a HTTP/1.1\r\nHost: x\r\n\r\n", State::whole, 0,
         "GET /a HTTP/1.1\r\nHost: x\r\n\r\n"},
        {"a declared body, what follows it dropped", kPost + "Content-Length: 3\r\n\r\nabcGET", State::whole,
         0, kPost + "Content-Length: 3\r\n\r\nabc"},
        {"a declared body still arriving", kPost + "Content-Length: 5\r\n\r\nab", State::arriving, 0, ""},
        {"a declared body past the bound, from its head", kPost + "Content-Length: 33\r\n\r\n",
         State::refused, 413, ""},
        {"chunked to its last chunk", kChunked + "3;x=y\r\nabc\r\n0\r\nTrailer: t\r\n\r\nGET", State::whole,
         0, kChunked + "3;x=y\r\nabc\r\n0\r\nTrailer: t\r\n\r\n"},
        {"chunked past the bound, never ended", kChunked + "8\r\n12345678\r\n8\r\n12345678\r\n8\r\n12345678",
         State::refused, 413, ""},
        {"a chunk past the bound, from its size", kChunked + "fffffffffffffffffffff\r\n", State::refused, 413,
         ""},
        {"a chunk not ended where its size says", kChunked + "3\r\nabcd\r\n", State::refused, 400, ""},
        {"a chunk size that is none", kChunked + "zz\r\n", State::refused, 400, ""},
        {"a coding other than chunked", kPost + "Transfer-Encoding: gzip\r\n\r\n", State::refused, 501, ""},
        {"two lengths", kPost + "Content-Length: 3\r\nContent-Length: 4\r\n\r\nabcd", State::refused, 400,
         ""},
        {"a head past its bound, never ended", kPost + "X-Long: " + std::string(kHead, 'x'), State::refused,
         431, ""},
    };
    for (const FramingCase& c : cases) {
        for (bool byteByByte : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (byteByByte ? ", a byte at a time" : ", at once"));
            ArrivingRequest request(kHead, kBody);
            if (byteByByte) {
                // Bytes go on coming after the outcome is settled, so a refusal has to stick and
                // whatever follows a whole request has to be dropped.
                for (char byte : c.sent) request.take(std::string_view(&byte, 1));
            } else {
                request.take(c.sent);
            }
            EXPECT_EQ(request.state(), c.state);
            EXPECT_EQ(request.refusal(), c.refusal);
            if (c.state == State::whole) EXPECT_EQ(request.bytes(), c.kept);
            if (c.state == State::refused) EXPECT_TRUE(request.bytes().empty()) << "nothing of it is kept";
        }
    }
}

TEST(ArrivingRequestTest, ASenderWaitingToGoOnIsToldOnceItsHeadIsInAndTheServerNeverSeesTheAsk) {
    ArrivingRequest request(kHead, kBody);
    // The blank line that ends the head is held back, so the ask is in but may not be answered
    // yet.
    request.take(kPost + "Expect: 100-continue\r\nContent-Length: 3\r\n");
    EXPECT_FALSE(request.wantsContinue());

    request.take("\r\n");
    EXPECT_TRUE(request.wantsContinue());
    EXPECT_EQ(request.state(), State::arriving);

    request.take("abc");
    EXPECT_EQ(request.state(), State::whole);
    EXPECT_EQ(request.bytes(), kPost + "Content-Length: 3\r\n\r\nabc");
}
