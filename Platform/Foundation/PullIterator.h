#pragma once

#include <cstddef>
#include <iterator>

// An input iterator over a source that hands out one character at a time (`peek`, `advance`,
// `atEnd`), as the JSON parser reads one: every copy reads the same source, and an iterator compares
// equal to the end once its source has ended. The source must outlive its iterators.
template <class Source>
class PullIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = char;

    PullIterator() = default;
    explicit PullIterator(Source* source) : source_(source) {}

    char operator*() const { return source_->peek(); }
    PullIterator& operator++() {
        source_->advance();
        return *this;
    }
    PullIterator operator++(int) {
        PullIterator before = *this;
        source_->advance();
        return before;
    }
    bool operator==(const PullIterator& other) const { return atEnd() == other.atEnd(); }
    bool operator!=(const PullIterator& other) const { return !(*this == other); }

private:
    bool atEnd() const { return !source_ || source_->atEnd(); }

    Source* source_ = nullptr;
};
