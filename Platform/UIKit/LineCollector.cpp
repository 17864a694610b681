/*
 * Builds lines byte by byte, holding each blank back until more text follows, so no line starts or
 * ends with one; size_ runs on across lines, and line breaks cost nothing.
 */
#include "Platform/UIKit/LineCollector.h"

#include <cctype>

namespace {

// The bytes of the UTF-8 character `lead` starts; 0 for a continuation byte.
size_t characterLength(unsigned char lead) {
    if ((lead & 0xC0) == 0x80) return 0;
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

void LineCollector::append(std::string_view text) {
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            pendingBlank_ = !line_.empty();
            continue;
        }
        size_t length = characterLength(static_cast<unsigned char>(c));
        // Room is judged at a character's first byte, with the blank owed: at size_ 8 of 10, a
        // blank and 3 bytes make 12, so neither goes in.
        if (length > 0 && size_ + (pendingBlank_ ? 1 : 0) + length > limit_) full_ = true;
        if (full_) return;
        if (pendingBlank_) {
            line_ += ' ';
            ++size_;
            pendingBlank_ = false;
        }
        line_ += c;
        ++size_;
    }
}

void LineCollector::breakLine() {
    pendingBlank_ = false;
    if (!line_.empty()) lines_.push_back(std::move(line_));
    line_.clear();
}

std::vector<std::string> LineCollector::finish() {
    breakLine();
    return std::move(lines_);
}
