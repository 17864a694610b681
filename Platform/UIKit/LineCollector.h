#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Collects the text a person reads on a page into lines, blanks collapsed, until `limit` bytes of
// UTF-8; never cuts a character. Every reader of a page (HTML, PDF) shows its text through one.
class LineCollector {
public:
    explicit LineCollector(size_t limit) : limit_(limit) {}

    void append(std::string_view text);
    // The next text is a word of its own, as a table's cells are.
    void separate() { pendingBlank_ = !line_.empty(); }
    void breakLine();

    // Whether text has been dropped for want of room: nothing more will be taken.
    bool full() const { return full_; }

    std::vector<std::string> finish();

private:
    size_t limit_;
    size_t size_ = 0;
    bool full_ = false;
    bool pendingBlank_ = false;
    std::string line_;
    std::vector<std::string> lines_;
};
