#include "Platform/Terminal/PrintedLine.h"

#include <algorithm>
#include <cctype>

#include <unicode/utext.h>
#include <unicode/utf8.h>

#include "Platform/Foundation/CharacterBreaks.h"
#include "Platform/Foundation/ControlCharacters.h"

namespace {

const char* const kCut = "…";

// Where the escape that starts at `at` ends ("\u001b", "\udb40\udc01", "\""), or npos when none
// starts there.
size_t escapeEnd(std::string_view text, size_t at) {
    if (text[at] != '\\' || at + 1 == text.size()) return std::string_view::npos;
    if (auto escaped = escapedControlCharacterAt(text.substr(at))) return at + escaped->length;
    std::string_view digits = text.substr(at + 2, 4);
    auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    if (text[at + 1] == 'u' && digits.size() == 4 && std::all_of(digits.begin(), digits.end(), isHex))
        return at + 6;
    return static_cast<unsigned char>(text[at + 1]) < 0x80 ? at + 2 : std::string_view::npos;
}

// Where `count` code points after `at` end, at `limit` at most.
size_t pastCodePoints(std::string_view text, size_t at, size_t count, size_t limit) {
    auto offset = static_cast<int32_t>(at);
    U8_FWD_N(text.data(), offset, static_cast<int32_t>(limit), static_cast<int32_t>(count));
    return static_cast<size_t>(offset);
}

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
    // Where the character `at` stands in ends; past its first kLongestCharacter code points, each
    // counts as a character of its own.
    size_t characterEnd = 0;
    for (; count > 0 && at < text.size(); --count) {
        if (at < characterEnd) {
            at = pastCodePoints(text, at, 1, characterEnd);
            continue;
        }
        if (size_t escaped = escapeEnd(text, at); escaped != std::string_view::npos) {
            at = escaped;
            continue;
        }
        int32_t next = characters->following(static_cast<int32_t>(at));
        characterEnd = next == icu::BreakIterator::DONE ? text.size() : static_cast<size_t>(next);
        at = pastCodePoints(text, at, kLongestCharacter, characterEnd);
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

std::string printedLine(std::string_view text) {
    // Escaped first: an escape is cut as one character, and quotes are left as they are.
    std::string escaped = escapingControlCharacters(text);
    std::string_view line = escaped;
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
