#pragma once

#include <string>
#include <string_view>

// One line a person types at the terminal, taken apart. A text may be written bare (the rest of
// the line) or in double quotes, where \" and \\ stand for themselves. What is matched against
// the screen (all but the text to type) reads as the screen prints it: `\u001b` is ESC, and so
// for every control character and mark the screen shows escaped. `type`, `enter` and
// `delete` take the field first (one word or a quoted text; "" for the field that holds the
// keyboard), and `type` the text to type after it; `slide` takes the slider, then the value.
// `tap`, `toggle` and `swipe` may end in "in row <n>" (or "<section>.<n>"), the row as the screen
// prints it. Blank lines and lines starting with "#" are nothing, so scripts can carry comments.
//
//   TerminalCommand::parse("type 输入密码 \"Pa55 word\"");   // Type, target "输入密码", text "Pa55 word"
//   TerminalCommand::parse("row 2");                           // Row, target "2"
//   TerminalCommand::parse("tap button_radio in row 1.0");     // Tap, target "button_radio", row "1.0"
struct TerminalCommand {
    enum class Kind {
        Nothing,
        Tap,
        Hold,
        Type,
        Enter,
        Delete,
        Row,
        Swipe,
        Toggle,
        Refresh,
        End,
        Back,
        Alert,
        Tab,
        Next,
        Prev,
        Wait,
        Draw,
        Slide,
        Show,
        Help,
        Quit,
        Invalid
    };

    Kind kind = Kind::Nothing;
    // What the command acts on: the text shown, the field's hint, the row, the alert button.
    std::string target;
    // The text to type, the value to slide to; for Invalid, what is wrong with the line.
    std::string text;
    // The row a tap, toggle or swipe is kept to, as the screen prints it ("3", "1.0"); empty for any.
    std::string row{};
    // For Type, where the text to type (or its opening quote) begins in the line; for a type,
    // enter or delete line that cannot be done, where what follows its field (in `target`) begins, which
    // may be what was meant to be typed (or all after the word of a line of no known command).
    // The end of the line when nothing follows the field.
    size_t textStart = 0;
    // For type, enter and delete lines, where the field's name begins in the line.
    size_t fieldStart = 0;
    // For a type, enter or delete line whose field could not be read (an unclosed quote) or a line of no
    // known command: all after the word may be what was meant to be typed.
    bool fieldUnread = false;

    static TerminalCommand parse(std::string_view line);
};

// The commands, one a line, as `help` and the README list them.
extern const char* const kTerminalCommandHelp;
