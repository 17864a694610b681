#include "Platform/Chat/ChatConversationsFileReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <iterator>
#include <string>
#include <utility>

#include "Platform/Foundation/DataFile.h"
#include "Platform/Foundation/JsonNumberFilter.h"
#include "Platform/Foundation/PullIterator.h"

namespace {

// No number or literal of ours is longer; a longer one would be held whole by the parser.
constexpr size_t kLongestToken = 64;
// Our files nest five deep; the parser keeps a mark for every level open.
constexpr size_t kDeepest = 32;
// The parser holds the brackets, commas and colons between two values until the next value;
// ours never have more than a few in a row.
constexpr size_t kLongestStructuralRun = 256;

// The fields the conversations file has: anything else a conversation or message holds is
// passed over, so that none is held however many the file names.
bool isConversationField(const std::string& key) {
    return key == "type" || key == "targetId" || key == "title" || key == "unread" || key == "top" ||
           key == "notify" || key == "cleared";
}

bool isMessageField(const std::string& key) {
    return key == "id" || key == "direction" || key == "sender" || key == "objectName" || key == "bytes" ||
           key == "sentTime" || key == "timeOfReceipt" || key == "sentStatus" || key == "messageUId" ||
           key == "senderName";
}

bool isPadding(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

bool isStructural(char c) {
    return c == '{' || c == '}' || c == '[' || c == ']' || c == ',' || c == ':';
}

// The file's bytes, a piece at a time, as the JSON parser pulls them. A string is read ahead
// whole before the parser sees its first byte, up to the length the reader allows where it
// begins; a longer one reaches the parser as an empty string and is marked cut. Padding between
// values never reaches the parser, and counts toward `paddingLimit`: past it, past a number or
// literal longer than any of ours, or past more brackets and separators in a row than ours have,
// the file reads as ending there, so what it holds beyond costs neither time nor memory.
class PieceSource {
public:
    PieceSource(FileReading& file, std::function<size_t()> stringLimit, size_t paddingLimit)
        : file_(file), stringLimit_(std::move(stringLimit)), paddingLeft_(paddingLimit) {}

    bool atEnd() {
        if (pendingAt_ < pending_.size()) return false;
        skipPadding();
        return stopped_ || !fill();
    }
    char peek() {
        if (pendingAt_ == pending_.size()) {
            skipPadding();
            if (raw() == '"') readString();
        }
        return pendingAt_ < pending_.size() ? pending_[pendingAt_] : raw();
    }
    void advance() {
        if (pendingAt_ < pending_.size()) {
            ++pendingAt_;
            structuralRun_ = 0;
            return;
        }
        const bool structural = isStructural(buffer_[at_]);
        tokenLength_ = structural ? 0 : tokenLength_ + 1;
        structuralRun_ = structural ? structuralRun_ + 1 : 0;
        if (tokenLength_ > kLongestToken || structuralRun_ > kLongestStructuralRun) stopped_ = true;
        ++at_;
    }

    bool failed() const { return file_.state() == DataFileState::CannotRead; }
    // Whether reading stopped short of the file's end at too much padding or too long a token, or
    // where the file grew past its cap.
    bool stopped() const { return stopped_ || file_.state() == DataFileState::Damaged; }
    // Whether the last string begun was longer than allowed.
    bool lastStringCut() const { return lastStringCut_; }
    size_t bytesRead() const { return bytesRead_; }

private:
    void skipPadding() {
        while (!stopped_ && fill()) {
            const char* from = buffer_ + at_;
            const char* to = std::find_if_not(from, static_cast<const char*>(buffer_ + end_), isPadding);
            const size_t count = static_cast<size_t>(to - from);
            if (count > paddingLeft_) stopped_ = true;
            paddingLeft_ -= std::min(count, paddingLeft_);
            at_ += count;
            if (count > 0) tokenLength_ = 0;
            if (at_ < end_) return;
        }
    }

    // Makes a raw byte available; false at the end of the file or on a read error.
    bool fill() {
        if (at_ < end_) return true;
        if (ended_) return false;
        const size_t got = file_.readSome(buffer_, sizeof buffer_);
        if (got == 0) {
            ended_ = true;
            return false;
        }
        at_ = 0;
        end_ = got;
        bytesRead_ += end_;
        return true;
    }
    char raw() { return !stopped_ && fill() ? buffer_[at_] : '\0'; }

    // Takes the string that begins here, with its quotes, into `pending_`.
    void readString() {
        const size_t limit = stringLimit_();
        pending_.assign(1, '"');
        pendingAt_ = 0;
        lastStringCut_ = false;
        ++at_;
        bool escaped = false;
        while (fill()) {
            if (escaped) {
                take(buffer_ + at_++, 1, limit);
                escaped = false;
                continue;
            }
            const char* from = buffer_ + at_;
            const char* to = std::find_if(from, static_cast<const char*>(buffer_ + end_),
                                          [](char c) { return c == '"' || c == '\\'; });
            take(from, static_cast<size_t>(to - from), limit);
            at_ = static_cast<size_t>(to - buffer_);
            if (at_ == end_) continue;
            if (buffer_[at_] == '"') {
                ++at_;
                pending_.push_back('"');
                return;
            }
            take(buffer_ + at_++, 1, limit);
            escaped = true;
        }
        // The file ends inside the string: the parser finds it unfinished.
    }

    void take(const char* bytes, size_t count, size_t limit) {
        if (lastStringCut_) return;
        if (pending_.size() - 1 + count > limit) {
            // Nothing of it is held: the parser sees an empty string.
            lastStringCut_ = true;
            pending_.assign(1, '"');
            return;
        }
        pending_.append(bytes, count);
    }

    FileReading& file_;
    std::function<size_t()> stringLimit_;
    char buffer_[ChatConversationsFileReader::pieceBytes];
    size_t at_ = 0;
    size_t end_ = 0;
    bool ended_ = false;
    size_t paddingLeft_;
    size_t tokenLength_ = 0;
    size_t structuralRun_ = 0;
    size_t bytesRead_ = 0;
    bool stopped_ = false;
    std::string pending_;
    size_t pendingAt_ = 0;
    bool lastStringCut_ = false;
};

// What a message counts against the bound on bytes: its content, sender and kind.
size_t messageSize(const Value& message) {
    return message["bytes"].string().size() + message["sender"].string().size() +
           message["objectName"].string().size();
}

// The newest conversations read so far, within the bounds on their count and on the bytes of all
// their messages together: of a file naming many more, the older ones cost no more than their
// reading. The oldest go first, and of the bytes the oldest messages of the oldest conversations.
class NewestConversations {
public:
    using Conversation = ChatConversationsFileReader::Conversation;

    explicit NewestConversations(const ChatConversationsFileReader::Limits& limits) : limits_(limits) {}

    // Whether anything was left out to keep within the bounds.
    bool add(Conversation conversation) {
        for (const Value& message : conversation.messages) bytes_ += messageSize(message);
        held_.push_back(std::move(conversation));
        bool trimmed = false;
        if (held_.size() > limits_.conversations) {
            for (const Value& message : held_.front().messages) bytes_ -= messageSize(message);
            held_.pop_front();
            trimmed = true;
        }
        for (auto it = held_.begin(); bytes_ > limits_.bytes && it != held_.end();) {
            if (it->messages.empty()) {
                ++it;
                continue;
            }
            bytes_ -= messageSize(it->messages.front());
            it->messages.erase(it->messages.begin());
            trimmed = true;
        }
        return trimmed;
    }

    void handOver(const std::function<void(Conversation&)>& take) {
        for (Conversation& conversation : held_) take(conversation);
        held_.clear();
        bytes_ = 0;
    }

private:
    const ChatConversationsFileReader::Limits& limits_;
    std::deque<Conversation> held_;
    size_t bytes_ = 0;
};

// The parser's view of a PieceSource.
using PieceIterator = PullIterator<PieceSource>;

// Follows the file's shape, {"relayCursor": n, "conversations": [{..., "messages": [{...}]}]},
// keeping the fields it knows and passing over everything else.
class ConversationsHandler : public nlohmann::json_sax<nlohmann::json> {
public:
    ConversationsHandler(const ChatConversationsFileReader::Limits& limits,
                         const std::function<void(ChatConversationsFileReader::Conversation&)>& take)
        : limits_(limits), take_(take), newest_(limits) {}

    void setSource(const PieceSource* source) { source_ = source; }
    void setNulls(JsonNulls* nulls) { nulls_ = nulls; }

    // How long the string that begins now may be, as the file writes it. A message's content may
    // be escaped to six bytes for each of its own.
    size_t stringLimit() const {
        if (!skipping_ && expectingValue_ && !places_.empty() && places_.back() == Place::Message &&
            key_ == "bytes")
            return 6 * limits_.messageBytes + 6;
        return limits_.nameBytes;
    }

    bool isConversationsFile() const { return ended_; }
    // Hands the conversations held over; also those read whole before damage stopped the reading.
    void handOver() { newest_.handOver(take_); }
    bool trimmed() const { return trimmed_; }
    const Value& relayCursor() const { return relayCursor_; }

    bool null() override {
        auto number = nulls_ ? nulls_->takeNull() : std::nullopt;
        return scalar(number ? Value(*number) : Value());
    }
    bool boolean(bool value) override { return scalar(Value(value)); }
    bool number_integer(number_integer_t value) override {
        return scalar(Value(static_cast<long long>(value)));
    }
    bool number_unsigned(number_unsigned_t value) override {
        if (value > static_cast<number_unsigned_t>(INT64_MAX))
            return scalar(Value(static_cast<double>(value)));
        return scalar(Value(static_cast<long long>(value)));
    }
    bool number_float(number_float_t value, const string_t&) override { return scalar(Value(value)); }
    bool string(string_t& value) override {
        if (!skipping_ && source_ && source_->lastStringCut()) return cutString();
        return scalar(Value(std::move(value)));
    }
    bool binary(binary_t&) override { return false; }

    bool key(string_t& key) override {
        if (skipping_) return true;
        key_ = source_ && source_->lastStringCut() ? std::string() : std::move(key);
        expectingValue_ = true;
        return true;
    }

    bool start_object(std::size_t) override {
        if (tooDeep()) return false;
        if (skipping_) return ++skipping_, true;
        if (places_.empty()) return enter(Place::Root);
        switch (places_.back()) {
            case Place::Conversations:
                conversation_ = ChatConversationsFileReader::Conversation();
                conversationBroken_ = false;
                return enter(Place::Conversation);
            case Place::Messages:
                message_ = Value::Dictionary{};
                messageBroken_ = false;
                return enter(Place::Message);
            default:
                return skipContainer(Value::Dictionary{});
        }
    }
    bool end_object() override {
        if (skipping_) return --skipping_, true;
        Place closed = leave();
        if (closed == Place::Message) finishMessage();
        if (closed == Place::Conversation) finishConversation();
        if (closed == Place::Root) ended_ = true;
        return true;
    }

    bool start_array(std::size_t) override {
        if (tooDeep()) return false;
        if (skipping_) return ++skipping_, true;
        // A file whose top is not an object is no conversations file.
        if (places_.empty()) return false;
        if (places_.back() == Place::Root && expectingValue_ && key_ == "conversations")
            return enter(Place::Conversations);
        if (places_.back() == Place::Conversation && expectingValue_ && key_ == "messages")
            return enter(Place::Messages);
        return skipContainer(Value::Array{});
    }
    bool end_array() override {
        if (skipping_) return --skipping_, true;
        leave();
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    enum class Place { Root, Conversations, Conversation, Messages, Message };

    // Whether a container opened now would nest deeper than any of ours: the file is damaged there.
    bool tooDeep() const { return places_.size() + skipping_ >= kDeepest; }

    bool enter(Place place) {
        places_.push_back(place);
        expectingValue_ = false;
        return true;
    }
    Place leave() {
        Place closed = places_.back();
        places_.pop_back();
        expectingValue_ = false;
        return closed;
    }

    // A container where the file has a plain value, or none at all: its contents are passed
    // over, and a field it stands for reads as an empty one of its kind.
    bool skipContainer(Value placeholder) {
        scalar(std::move(placeholder));
        skipping_ = 1;
        return true;
    }

    bool scalar(Value value) {
        if (skipping_) return true;
        if (places_.empty()) return false;
        bool field = expectingValue_;
        expectingValue_ = false;
        switch (places_.back()) {
            case Place::Root:
                if (field && key_ == "relayCursor") relayCursor_ = std::move(value);
                return true;
            case Place::Conversation:
                if (field && isConversationField(key_)) conversation_.fields.set(key_, std::move(value));
                return true;
            case Place::Message:
                if (field && isMessageField(key_)) message_.set(key_, std::move(value));
                return true;
            case Place::Conversations:
            case Place::Messages:
                // Neither a conversation nor a message.
                trimmed_ = true;
                return true;
        }
        return true;
    }

    // A string too long for its place: the message or conversation that holds it is not read,
    // except a title, for which the conversation's id stands in.
    bool cutString() {
        bool field = expectingValue_;
        expectingValue_ = false;
        if (places_.empty() || !field) return true;
        if (places_.back() == Place::Message) messageBroken_ = true;
        if (places_.back() == Place::Conversation && key_ != "title") conversationBroken_ = true;
        return true;
    }

    void finishMessage() {
        if (messageBroken_ || message_["bytes"].string().size() > limits_.messageBytes) {
            trimmed_ = true;
            return;
        }
        heldBytes_ += messageSize(message_);
        held_.push_back(std::move(message_));
        while (held_.size() > limits_.messages || heldBytes_ > limits_.bytes) {
            heldBytes_ -= messageSize(held_.front());
            held_.pop_front();
            trimmed_ = true;
        }
    }

    void finishConversation() {
        if (conversationBroken_) {
            trimmed_ = true;
        } else {
            conversation_.messages.assign(std::make_move_iterator(held_.begin()),
                                          std::make_move_iterator(held_.end()));
            if (newest_.add(std::move(conversation_))) trimmed_ = true;
        }
        held_.clear();
        heldBytes_ = 0;
        conversation_ = ChatConversationsFileReader::Conversation();
    }

    const ChatConversationsFileReader::Limits& limits_;
    const std::function<void(ChatConversationsFileReader::Conversation&)>& take_;
    NewestConversations newest_;
    const PieceSource* source_ = nullptr;
    JsonNulls* nulls_ = nullptr;

    std::vector<Place> places_;
    // Depth inside a container that is passed over; 0 when none is.
    size_t skipping_ = 0;
    std::string key_;
    // Whether the next value is the value of `key_` rather than an element of an array.
    bool expectingValue_ = false;

    Value relayCursor_;
    ChatConversationsFileReader::Conversation conversation_;
    bool conversationBroken_ = false;
    Value message_;
    bool messageBroken_ = false;
    std::deque<Value> held_;
    size_t heldBytes_ = 0;
    bool trimmed_ = false;
    bool ended_ = false;
};

}  // namespace

ChatConversationsFileReader::Result ChatConversationsFileReader::read(
    const std::filesystem::path& file, const ChatConversationsFileReader::Limits& limits,
    const std::function<void(ChatConversationsFileReader::Conversation&)>& take) {
    Result result;
    FileReading opened = openDataFileForReading(file, largestFile);
    if (opened.state() != DataFileState::Read) {
        // A link, a FIFO or a file past its cap is no file of ours; a folder is one that cannot be
        // read now.
        if (opened.state() == DataFileState::Damaged) result.outcome = Outcome::Garbled;
        return result;
    }
    ConversationsHandler handler(limits, take);
    // Large: read ahead a piece at a time, not on the stack.
    auto source = std::make_unique<PieceSource>(
        opened, [&handler] { return handler.stringLimit(); }, limits.paddingBytes);
    handler.setSource(source.get());
    JsonNumberFilter<PieceIterator> filtered(PieceIterator(source.get()), PieceIterator());
    handler.setNulls(&filtered);
    bool parsed = nlohmann::json::sax_parse(filtered.begin(), filtered.end(), &handler);
    handler.handOver();
    result.bytesRead = source->bytesRead();
    if (source->failed()) return result;
    result.outcome =
        parsed && handler.isConversationsFile() && !source->stopped() ? Outcome::Read : Outcome::Garbled;
    result.relayCursor = handler.relayCursor();
    result.trimmed = handler.trimmed();
    return result;
}
