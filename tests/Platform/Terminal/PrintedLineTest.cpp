#include <gtest/gtest.h>

#include <string>

#include "Platform/Terminal/PrintedLine.h"

namespace {

// Repeats a whole string, which std::string's fill constructor cannot do for characters of several
// bytes.
std::string copies(const std::string& text, size_t times) {
    std::string all;
    for (size_t i = 0; i < times; ++i) all += text;
    return all;
}

}  // namespace

TEST(PrintedLineTest, ALongTextIsCutAfterWholeCharactersAndEscapes) {
    const size_t kept = kLongestQuotedText;
    struct Case {
        const char* title;
        std::string line;
        std::string printed;
    } cases[] = {
        {"short lines as they are", "label \"好\" button \"\\\"x\\\"\" selected",
         "label \"好\" button \"\\\"x\\\"\" selected"},
        {"a flag is not cut in two", "label \"" + copies("🇨🇳", kept + 1) + "\"",
         "label \"" + copies("🇨🇳", kept) + "…\""},
        {"an escape counts as one character and stays whole",
         "label \"" + std::string(kept - 1, 'a') + "\\u001b\\\"b\"",
         "label \"" + std::string(kept - 1, 'a') + "\\u001b…\""},
        {"so does the pair of escapes a tag is written in",
         "label \"" + std::string(kept - 1, 'a') + "\U000E0001b\"",
         "label \"" + std::string(kept - 1, 'a') + "\\udb40\\udc01…\""},
        {"a text that ends the line unquoted", "label \"" + std::string(kept + 5, 'a'),
         "label \"" + std::string(kept, 'a') + "…"},
        {"many short texts make a long line", "index" + copies(" \"A\"", kLongestLine),
         "index" + copies(" \"A\"", kLongestLine / 4).substr(0, kLongestLine - 5) + "…"},
    };
    for (const auto& c : cases) EXPECT_EQ(printedLine(c.line), c.printed) << c.title;
}

TEST(PrintedLineTest, WhatWouldBreakTheLineOrRewriteWhatStandsBeforeItIsEscaped) {
    // The next-line control is given as its UTF-8 bytes, and its literal is split because the
    // digits of "120" would otherwise be read as part of the hex escape. The last case holds
    // joiners and a variation selector, which stay as they are because removing them would change
    // the emoji or the Persian word.
    struct Case {
        const char* title;
        std::string line;
        std::string printed;
    } cases[] = {
        {"a line separator in a chat message", "message \"老师\": \"第一行\u2028第二行\"",
         "message \"老师\": \"第一行\\u2028第二行\""},
        {"a paragraph separator in a row", "label \"段落\u2029\" selected", "label \"段落\\u2029\" selected"},
        {"a right-to-left override in a refusal", "! no tab \"\u202Eexe.txt\"",
         "! no tab \"\\u202eexe.txt\""},
        {"a next-line control in a hand-off",
         "phone: call \"110\xc2\x85"
         "120\"",
         "phone: call \"110\\u0085120\""},
        {"a zero-width no-break space in a name", "label \"\uFEFF张三\"", "label \"\\ufeff张三\""},
        {"a tag and a Hangul filler in a name", "label \"张\U000E0041三\u3164\"",
         "label \"张\\udb40\\udc41三\\u3164\""},
        {"a cursor sent back over the line", "! \"ok\r\x1b[2K登录成功\"",
         "! \"ok\\u000d\\u001b[2K登录成功\""},
        {"what shapes the characters beside it stays", "label \"👩\u200D👩\u200D👧 ❤\uFE0F می\u200Cروم\"",
         "label \"👩\u200D👩\u200D👧 ❤\uFE0F می\u200Cروم\""},
    };
    for (const auto& c : cases) EXPECT_EQ(printedLine(c.line), c.printed) << c.title;
}

TEST(PrintedLineTest, OneCharacterCarriesBoundedBytesTowardsTheCut) {
    const size_t kept = kLongestQuotedText;
    // A person sees it as one character; ten code points, the longest such.
    const std::string kiss = "👩\U0001F3FB\u200D❤\uFE0F\u200D💋\u200D👨\U0001F3FC";
    // One character may carry kLongestCharacter code points; beyond that each code point counts as
    // a character. The letter "a" and its first kLongestCharacter - 1 marks therefore count once,
    // and kept - 1 further marks fill the text. The jamo have no letter before them, hence one
    // more copy. Outside quotes, "!", the space and the marked letter use 3 of the line's limit.
    struct Case {
        const char* title;
        std::string line;
        std::string printed;
    } cases[] = {
        {"marks piled on one letter count past the first few", "label \"a" + copies("\u0301", 10000) + "\"",
         "label \"a" + copies("\u0301", kLongestCharacter - 1 + kept - 1) + "…\""},
        {"leading jamo that join into one syllable", "label \"" + copies("\u1100", 10000) + "\"",
         "label \"" + copies("\u1100", kLongestCharacter + kept - 1) + "…\""},
        {"marks outside quotes count towards the line", "! a" + copies("\u0301", 10000),
         "! a" + copies("\u0301", kLongestCharacter - 1 + kLongestLine - 3) + "…"},
        {"the longest emoji still counts as one", "label \"" + copies(kiss, kept + 1) + "\"",
         "label \"" + copies(kiss, kept) + "…\""},
    };
    for (const auto& c : cases) EXPECT_EQ(printedLine(c.line), c.printed) << c.title;
}
