#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Texts from outside (a server's message, a name) made safe to print on a terminal: a control
// character would otherwise set the window title, clear the screen or overwrite lines, a line
// separator (U+2028) would end a line for whoever reads the output, a bidirectional mark (U+202E)
// would show the text around it reordered, and an invisible character (U+200B, a tag) would make
// two texts print alike. Escaped, by Unicode property: controls, line and paragraph separators,
// format characters, default-ignorable code points and noncharacters, except the joiners (U+200C,
// U+200D) and variation selectors. An escape is written as JSON writes one (ESC reads "\u001b",
// U+202E "\u202e", U+E0001 "\udb40\udc01"); bytes that are not UTF-8 become U+FFFD. Characters
// listed in `kept` (say "\n") pass as they are.
//
//   escapingControlCharacters("a\x1b]0;x\x07");   // "a\\u001b]0;x\\u0007"
std::string escapingControlCharacters(std::string_view text, std::string_view kept = {});

// A text from outside as a message quotes it: in double quotes, escaped as above. Every message
// that quotes what was given (an option, a command's text, a name on the screen) quotes it so.
//
//   quotedForMessage("--da\x1b[31mta");   // "\"--da\\u001b[31mta\""
std::string quotedForMessage(std::string_view text);

// The character that an escape escapingControlCharacters writes stands for, and the length of
// the escape, when `text` starts with one ("\\u001b" gives ESC, six bytes long); none for any
// other text, "\\u0041" included.
struct EscapedCharacter {
    std::string character;
    size_t length = 0;
};
std::optional<EscapedCharacter> escapedControlCharacterAt(std::string_view text);
