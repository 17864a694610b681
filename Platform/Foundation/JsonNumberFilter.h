#pragma once

#include <deque>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "Platform/Foundation/PullIterator.h"

// JSON text as the app's JSON readers hand it to the parser where it would refuse the text as it
// stands (parseJson tries that first; the conversations reader streams through it). A number past
// the double's range (1e400, -1e400, a whole number of 400 digits), which the parser would refuse the
// whole text for, reaches it as null, and takeNull() tells the reader which null stood for such a
// number: it reads as the infinity of its sign, which every reader of a number takes for a missing
// one (as it does "Infinity"), and the rest of the text is still read. Every other number passes as
// it is written: one too small for a double (1e-400) reads as 0, as the parser reads it, and a whole
// number past int64_t as the nearest double. Invalid text passes unchanged, for the parser to refuse.
//
//   JsonNumberFilter<const char*> filtered(text.data(), text.data() + text.size());
//   handler.setNulls(&filtered);   // its null() asks filtered.takeNull()
//   nlohmann::json::sax_parse(filtered.begin(), filtered.end(), &handler);

// Whether a double holds the JSON number `token`; true for text that is no JSON number.
bool jsonNumberHeld(std::string_view token);

// What the nulls the parser reports stand for, in the order it reports them.
class JsonNulls {
public:
    // The number the next null stands for, or nothing for a null the text writes.
    std::optional<double> takeNull() {
        if (nulls_.empty()) return std::nullopt;
        std::optional<double> number = nulls_.front();
        nulls_.pop_front();
        return number;
    }

protected:
    void addNull(std::optional<double> number) { nulls_.push_back(number); }

private:
    std::deque<std::optional<double>> nulls_;
};

// Reads `begin` to `end` once, an input iterator's way; `begin` and `end` stay with it, so it is
// neither copied nor moved.
template <class It>
class JsonNumberFilter : public JsonNulls {
public:
    JsonNumberFilter(It begin, It end) : at_(std::move(begin)), end_(std::move(end)) {}
    JsonNumberFilter(const JsonNumberFilter&) = delete;
    JsonNumberFilter& operator=(const JsonNumberFilter&) = delete;

    using Iterator = PullIterator<JsonNumberFilter>;

    Iterator begin() { return Iterator(this); }
    Iterator end() { return Iterator(); }

private:
    friend Iterator;

    static bool startsNumber(char c) { return c == '-' || (c >= '0' && c <= '9'); }
    static bool inNumber(char c) { return startsNumber(c) || c == '+' || c == '.' || c == 'e' || c == 'E'; }

    bool holding() const { return held_ < number_.size(); }
    bool atEnd() { return !holding() && at_ == end_; }

    char peek() {
        if (holding()) return number_[held_];
        const char c = *at_;
        if (inString_ || !startsNumber(c)) return c;
        takeNumber();
        return number_[0];
    }

    void advance() {
        if (!holding()) peek();
        if (holding()) {
            ++held_;
            return;
        }
        const char c = *at_;
        // Outside a string only the literal null has an n, and only at its start.
        if (!inString_ && c == 'n') addNull(std::nullopt);
        if (escaped_) {
            escaped_ = false;
        } else if (inString_ && c == '\\') {
            escaped_ = true;
        } else if (c == '"') {
            inString_ = !inString_;
        }
        ++at_;
    }

    // Reads the number that begins here whole, as the parser will, and holds what it reads as.
    void takeNumber() {
        number_.clear();
        held_ = 0;
        while (at_ != end_ && inNumber(*at_)) {
            number_ += *at_;
            ++at_;
        }
        if (jsonNumberHeld(number_)) return;
        addNull(number_[0] == '-' ? -std::numeric_limits<double>::infinity()
                                  : std::numeric_limits<double>::infinity());
        number_ = "null";
    }

    It at_;
    It end_;
    bool inString_ = false;
    bool escaped_ = false;
    std::string number_;
    size_t held_ = 0;
};
