/*
 * Finds where an HTTP/1.1 request ends while its bytes come in pieces cut at any point. take()
 * appends each piece to one buffer and looks for the end of the head; once bodyStart_ is set, the
 * body is measured by its declared length or walked chunk by chunk. parsed_ remembers how far the
 * reading got, so a later piece resumes there. Once the request is whole or refused, further bytes
 * are ignored.
 */
#include "demo-school/ArrivingRequest.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kHeadEnd = "\r\n\r\n";
// A chunk's size line (with its extensions) or a trailer field past this is no client's.
constexpr size_t kLongestChunkLine = 4096;
// Sixteen hexadecimal digits pass what 64 bits hold.
constexpr size_t kMostSizeDigits = 15;

std::string lowerCased(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The decimal number `text` is; none for anything else, or one past 18 digits.
std::optional<uint64_t> decimal(std::string_view text) {
    // Eighteen digits stay below 10^18, so the sum below cannot overflow 64 bits.
    if (text.empty() || text.size() > 18) return std::nullopt;
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    return value;
}

// The size a chunk's size line gives, its extensions left out; none when the line is no size.
// A size of more digits than 64 bits hold reads as the largest.
std::optional<uint64_t> chunkSize(std::string_view line) {
    std::string_view digits = trimmed(line.substr(0, line.find(';')));
    if (digits.empty()) return std::nullopt;
    uint64_t value = 0;
    for (char c : digits) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    }
    // Checked after the digits themselves, so a long line that is no number is still malformed
    // rather than too large.
    if (digits.size() > kMostSizeDigits) return UINT64_MAX;
    // For "1a;x" the digits are "1a": 1, then 1 * 16 + 10 = 26.
    for (char c : digits) {
        int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10;
        value = value * 16 + static_cast<uint64_t>(digit);
    }
    return value;
}

}  // namespace

ArrivingRequest::ArrivingRequest(size_t largestHead, size_t largestBody)
    : largestHead_(largestHead), largestBody_(largestBody) {}

ArrivingRequest::State ArrivingRequest::take(std::string_view bytes) {
    if (state_ != State::arriving) return state_;
    bytes_.append(bytes);
    // One piece may hold the end of the head and some of the body, so the body is tried in the
    // same call.
    if (bodyStart_ == 0) readHead();
    if (state_ == State::arriving && bodyStart_ != 0) readBody();
    return state_;
}

size_t ArrivingRequest::mostBytes() const {
    if (bodyStart_ == 0) return largestHead_ + 1;
    return bodyStart_ + (chunked_ ? largestBody_ + 1 : static_cast<size_t>(contentLength_));
}

std::string ArrivingRequest::release() {
    return std::move(bytes_);
}

void ArrivingRequest::refuse(int status) {
    state_ = State::refused;
    refusal_ = status;
    // Assigned, not cleared, so that the memory goes too.
    bytes_ = std::string();
}

void ArrivingRequest::readHead() {
    // The empty line may be split between pieces, so the search steps back three bytes: with 50
    // bytes read it starts at 47, where a "\r\n\r" may wait for its "\n".
    size_t end = bytes_.find(kHeadEnd, parsed_ >= kHeadEnd.size() ? parsed_ - kHeadEnd.size() + 1 : 0);
    if (end == std::string::npos) {
        parsed_ = bytes_.size();
        if (bytes_.size() > largestHead_) refuse(431);
        return;
    }
    // Also catches a head that came complete in one large piece; its closing four bytes count
    // towards the bound.
    if (end + kHeadEnd.size() > largestHead_) return refuse(431);
    size_t requestLineEnd = bytes_.find(kLineEnd);
    // The fields, each with its line end, up to the empty line.
    size_t fieldsStart = requestLineEnd + kLineEnd.size();
    // The slice includes the last field's line end, so the search for a line end in readFields()
    // always succeeds. With no fields it is empty.
    if (!readFields(std::string_view(bytes_).substr(fieldsStart, end + kLineEnd.size() - fieldsStart)))
        return;
    // Searched again because readFields() may have removed a line, which moves the end of the
    // head.
    bodyStart_ = parsed_ = lineStart_ = bytes_.find(kHeadEnd) + kHeadEnd.size();
}

bool ArrivingRequest::readFields(std::string_view fields) {
    bool hasLength = false;
    std::optional<std::pair<size_t, size_t>> expectLine;
    size_t at = 0;
    while (at < fields.size()) {
        size_t lineEnd = fields.find(kLineEnd, at);
        std::string_view line = fields.substr(at, lineEnd - at);
        size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0) {
            refuse(400);
            return false;
        }
        std::string name = lowerCased(line.substr(0, colon));
        std::string value = lowerCased(trimmed(line.substr(colon + 1)));
        if (name == "transfer-encoding") {
            if (value != "chunked") {
                refuse(501);
                return false;
            }
            chunked_ = true;
        } else if (name == "content-length") {
            auto length = decimal(value);
            // Repeated lengths pass when they agree; two different ones would leave the end of the
            // body ambiguous.
            if (!length || (hasLength && *length != contentLength_)) {
                refuse(400);
                return false;
            }
            hasLength = true;
            contentLength_ = *length;
        } else if (name == "expect" && value == "100-continue") {
            // Only the place is noted here: erasing now would shift the text that `fields` still
            // views.
            expectLine = {at, lineEnd + kLineEnd.size() - at};
        }
        at = lineEnd + kLineEnd.size();
    }
    // A chunked body declares no total, so its bound is applied while it is read.
    if (!chunked_ && contentLength_ > largestBody_) {
        refuse(413);
        return false;
    }
    if (expectLine) {
        size_t fieldsStart = static_cast<size_t>(fields.data() - bytes_.data());
        bytes_.erase(fieldsStart + expectLine->first, expectLine->second);
        // Without a body to send, the sender has nothing to wait for.
        wantsContinue_ = chunked_ || contentLength_ > 0;
    }
    return true;
}

void ArrivingRequest::readBody() {
    if (!chunked_) {
        if (bytes_.size() - bodyStart_ < contentLength_) return;
        bytes_.resize(bodyStart_ + static_cast<size_t>(contentLength_));
        state_ = State::whole;
        return;
    }
    readChunks();
    // Counts the framing too, which the check of each chunk's size leaves out: many small chunks
    // can pass that one and still exceed the bound together.
    if (state_ != State::refused && bytes_.size() - bodyStart_ > largestBody_) refuse(413);
}

// Moves through size, data and dataEnd for each chunk, and from a size of zero to the trailer. In
// "3\r\nabc\r\n0\r\n\r\n" it reads 3, steps over "abc" and its line end, reads 0, and the empty
// line makes the request whole.
void ArrivingRequest::readChunks() {
    while (state_ == State::arriving && parsed_ < bytes_.size()) {
        switch (chunk_) {
            case Chunk::size:
            case Chunk::trailer: {
                size_t lineEnd = bytes_.find('\n', parsed_);
                if (lineEnd == std::string::npos) {
                    // lineStart_ stays at the start of the unfinished line, so its length keeps
                    // counting over several pieces.
                    parsed_ = bytes_.size();
                    if (parsed_ - lineStart_ > kLongestChunkLine) refuse(400);
                    return;
                }
                std::string_view line = std::string_view(bytes_).substr(lineStart_, lineEnd - lineStart_);
                if (line.size() > kLongestChunkLine || line.empty() || line.back() != '\r')
                    return refuse(400);
                line.remove_suffix(1);
                parsed_ = lineStart_ = lineEnd + 1;
                if (chunk_ == Chunk::trailer) {
                    // A trailer field is passed over unread; the loop goes on to the next line
                    // until an empty one.
                    if (!line.empty()) break;
                    bytes_.resize(parsed_);
                    state_ = State::whole;
                    return;
                }
                auto size = chunkSize(line);
                if (!size) return refuse(400);
                if (*size > largestBody_) return refuse(413);
                chunkLeft_ = *size;
                chunk_ = chunkLeft_ == 0 ? Chunk::trailer : Chunk::data;
                break;
            }
            case Chunk::data: {
                // Steps over what has arrived, at most to the end of the chunk; the rest is
                // awaited in chunkLeft_.
                uint64_t step = std::min<uint64_t>(chunkLeft_, bytes_.size() - parsed_);
                parsed_ += static_cast<size_t>(step);
                chunkLeft_ -= step;
                if (chunkLeft_ == 0) chunk_ = Chunk::dataEnd;
                break;
            }
            case Chunk::dataEnd:
                // Returns rather than breaks: with a single byte here the loop would go round
                // without moving on.
                if (bytes_.size() - parsed_ < kLineEnd.size()) return;
                if (bytes_.compare(parsed_, kLineEnd.size(), kLineEnd) != 0) return refuse(400);
                parsed_ = lineStart_ = parsed_ + kLineEnd.size();
                chunk_ = Chunk::size;
                break;
        }
    }
}
