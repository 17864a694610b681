#include "Platform/Terminal/PrintedLine.h"

#include <algorithm>

#include <unicode/utext.h>

#include "Platform/Foundation/CharacterBreaks.h"

namespace {

const char* const kCut = "…";

// Where the text reaches after `count` characters, or npos when it ends before.
size_t endAfter(std::string_view text, size_t count) {
    // A character takes a byte at least: a text no longer in bytes is never cut.
    if (text.size() <= count) return std::string_view::npos;
    icu::BreakIterator* characters = characterBreaks();
    UErrorCode status = U_ZERO_ERROR;
    UText* utf8 = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    if (U_FAILURE(status) || !characters) {
        utext_close(utf8);
        return count;
    }
    characters->setText(utf8, status);
    size_t at = 0;
    for (; count > 0 && at < text.size(); --count) {
        if (text[at] == '\\' && at + 1 < text.size()) {
            at += text[at + 1] == 'u' ? std::min<size_t>(6, text.size() - at) : 2;
            continue;
        }
        int32_t next = characters->following(static_cast<int32_t>(at));
        at = next == icu::BreakIterator::DONE ? text.size() : static_cast<size_t>(next);
    }
    utext_close(utf8);
    return at < text.size() ? at : std::string_view::npos;
}

std::string cut(std::string_view text, size_t count) {
    size_t end = endAfter(text, count);
    if (end == std::string_view::npos) return std::string(text);
    return std::string(text.substr(0, end)) + kCut;
}

// Where the quoted text that starts at `from` ends: its closing quote, past escaped ones.
size_t closingQuote(std::string_view line, size_t from) {
    for (size_t at = from; at < line.size(); ++at) {
        if (line[at] == '\\') {
            ++at;
        } else if (line[at] == '"') {
            return at;
        }
    }
    return std::string_view::npos;
}

}  // namespace

std::string printedLine(std::string_view line) {
    std::string printed;
    size_t at = 0;
    while (at < line.size()) {
        size_t opening = line.find('"', at);
        if (opening == std::string_view::npos) {
            printed += line.substr(at);
            break;
        }
        printed += line.substr(at, opening + 1 - at);
        size_t closing = closingQuote(line, opening + 1);
        printed += cut(line.substr(opening + 1, closing - opening - 1), kLongestQuotedText);
        if (closing == std::string_view::npos) break;
        printed += '"';
        at = closing + 1;
    }
    return cut(printed, kLongestLine);
}
