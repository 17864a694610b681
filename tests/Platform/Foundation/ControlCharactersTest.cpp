#include <gtest/gtest.h>

#include "Platform/Foundation/ControlCharacters.h"

TEST(ControlCharactersTest, EscapesWhatWouldDriveATerminalAndLeavesTheRest) {
    struct Case {
        std::string text;
        const char* kept;
        std::string escaped;
    } cases[] = {
        {"用户名或密码错误 ok", "", "用户名或密码错误 ok"},
        // A title set, a bell, a line overwritten, the screen cleared.
        {"\x1b]0;kavo\x07\r\x1b[2J中", "", "\\u001b]0;kavo\\u0007\\u000d\\u001b[2J中"},
        {std::string("a\0b\x7f", 4), "", "a\\u0000b\\u007f"},
        // C1 controls (CSI, NEL) work like ESC sequences on many terminals.
        {"\xc2\x9b"
         "2J\xc2\x85"
         "\xc2\xa0",
         "", "\\u009b2J\\u0085\xc2\xa0"},
        // Bytes that are no UTF-8: a lone continuation, a cut-off sequence, an overlong ESC.
        {"a\x9b"
         "b\xe4\xb8"
         "\xc1\x9b",
         "",
         "a\xef\xbf\xbd"
         "b\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
        {"一\n二\t三\r", "\n\t", "一\n二\t三\\u000d"},
        {"😀\x1b", "", "😀\\u001b"},
        // Bidirectional marks: an override that shows "txt.exe" as "exe.txt", embeddings,
        // isolates and the invisible direction marks; the letters beside them stay.
        {"\u202Etxt.exe\u202C", "", "\\u202etxt.exe\\u202c"},
        {"\u202A\u202B\u202D\u2066\u2067\u2068\u2069\u200E\u200F\u061C", "",
         "\\u202a\\u202b\\u202d\\u2066\\u2067\\u2068\\u2069\\u200e\\u200f\\u061c"},
        // Line ends to a reader of the output, and spaces no one sees.
        {"a\u2028b\u2029c", "", "a\\u2028b\\u2029c"},
        {"\uFEFF登\u200B录\u2060", "", "\\ufeff登\\u200b录\\u2060"},
        // Joiners shape an emoji family or a word, and stay.
        {"\u200D\u200C\uFE0F\u2070\u202F", "", "\u200D\u200C\uFE0F\u2070\u202F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.escaped);
        EXPECT_EQ(escapingControlCharacters(c.text, c.kept), c.escaped);
    }
}

// Each kind of character a person cannot see, or that would drive the terminal, is escaped by its
// Unicode property, members no list named among them; what shapes its neighbours is kept. An
// escape the terminal writes is read back as the character it stands for.
TEST(ControlCharactersTest, EscapesByPropertyAndReadsEachEscapeBack) {
    struct Case {
        const char* property;
        std::string text;
        std::string escaped;
    } cases[] = {
        {"control", "\x01\x1f\x7f\xc2\x80\xc2\x9f", "\\u0001\\u001f\\u007f\\u0080\\u009f"},
        {"line and paragraph separator", "\u2028\u2029", "\\u2028\\u2029"},
        // Tags, invisible operators, the Mongolian vowel separator, interlinear annotation marks,
        // deprecated format controls, a musical beam control, a shorthand format control, then the
        // soft hyphen, an Arabic number sign and an Egyptian hieroglyph joiner.
        {"format",
         "\U000E0001\U000E0041\U000E007F\u2061\u2062\u2063\u2064\u180E\uFFF9\uFFFA\uFFFB\u206A\u206F"
         "\U0001D173\U0001BCA0\u00AD\u0600\U00013430",
         "\\udb40\\udc01\\udb40\\udc41\\udb40\\udc7f\\u2061\\u2062\\u2063\\u2064\\u180e\\ufff9\\ufffa"
         "\\ufffb\\u206a\\u206f\\ud834\\udd73\\ud82f\\udca0\\u00ad\\u0600\\ud80d\\udc30"},
        // Hangul fillers, the combining grapheme joiner, a Khmer inherent vowel, and code points kept
        // for such characters not yet assigned.
        {"default-ignorable", "\u115F\u1160\u3164\uFFA0\u034F\u17B4\u2065\uFFF0\U000E0FFF",
         "\\u115f\\u1160\\u3164\\uffa0\\u034f\\u17b4\\u2065\\ufff0\\udb43\\udfff"},
        {"noncharacter", "\uFDD0\uFFFE\uFFFF\U0010FFFF", "\\ufdd0\\ufffe\\uffff\\udbff\\udfff"},
        // The joiners and variation selectors (a text-style ❤, a Mongolian form, an ideographic
        // variant), and a private character a font draws.
        {"kept", "a\u200C\u200D\uFE00\uFE0F\u180B\u180F\U000E0100\U000E01EF\uE000",
         "a\u200C\u200D\uFE00\uFE0F\u180B\u180F\U000E0100\U000E01EF\uE000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        EXPECT_EQ(escapingControlCharacters(c.text), c.escaped);
        std::string readBack;
        for (size_t at = 0; at < c.escaped.size();) {
            auto escaped = escapedControlCharacterAt(std::string_view(c.escaped).substr(at));
            readBack += escaped ? escaped->character : c.escaped.substr(at, 1);
            at += escaped ? escaped->length : 1;
        }
        EXPECT_EQ(readBack, c.text);
    }
    // Only a whole pair stands for a character beyond U+FFFF, and only an escaped one.
    for (const char* notAnEscape :
         {"\\udb40", "\\udb40\\u0041", "\\udc01\\udb40", "\\ud83d\\ude00", "\\ufe0f"})
        EXPECT_FALSE(escapedControlCharacterAt(notAnEscape)) << notAnEscape;
}
