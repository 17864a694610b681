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
