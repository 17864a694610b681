#include "Platform/Terminal/TerminalCommand.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "Platform/Foundation/ControlCharacters.h"

const char* const kTerminalCommandHelp =
    "tap <text>           tap what shows <text>: a button, a label, a row, an alert's button, an\n"
    "                     empty field's hint, a picture or button by its image's name, a loaded\n"
    "                     picture by its address, a field's clear-button; out of view: scrolled to;\n"
    "                     of several alike, an enabled control first, then a row, then a text\n"
    "hold <text>          press and hold what shows <text>\n"
    "type <field> <text>  type <text> into the field whose hint (or text) is <field> (a list's\n"
    "                     search bar too: the search it opens takes the text); out of view:\n"
    "                     scrolled to; type \"\" <text> types into the field being edited\n"
    "enter <field>        press the return key in the field whose hint (or text) is <field>;\n"
    "                     enter \"\" presses it in the field or text view being edited\n"
    "delete <field>       press the delete key in the field whose hint (or text) is <field>;\n"
    "                     delete \"\" presses it in the field or text view being edited\n"
    "row <n>              pick the row the screen shows as \"row <n>\" (or \"row <section>.<n>\")\n"
    "                     with a finger on its middle: a button in front there takes the touch\n"
    "                     (row, swipe, refresh and end do nothing while an alert, a sheet, a pop-up,\n"
    "                     a menu or an overlay covers the list, and say what covers it; an empty\n"
    "                     list's own picture and line are no cover)\n"
    "row <text>           pick the row that shows <text>, scrolling down (or up) to it\n"
    "swipe <text>         swipe the row that shows <text>: its content slides aside, uncovering\n"
    "                     its delete button\n"
    "toggle <text>        flip the switch of the row that shows <text> (or the switch named <text>);\n"
    "                     a row out of view is scrolled to\n"
    "<tap, toggle or swipe> <text> in row <n>\n"
    "                     the one in the row the screen shows as \"row <n>\" (or \"row <section>.<n>\"),\n"
    "                     of several alike: tap button_unselected in row 1.0\n"
    "refresh              pull the list the screen shows down to refresh it\n"
    "end                  push the list the screen shows up past its end to load more\n"
    "back                 go back to the previous screen\n"
    "alert <button>       answer the alert with that button\n"
    "tab <title>          switch to the tab of that title\n"
    "next <text>          swipe the paged view that shows <text> (or a picture of that name) one page on\n"
    "prev <text>          swipe the paged view that shows <text> one page back\n"
    "wait <text>          let the app run until <text> shows, or what a tap may name so (a picture by\n"
    "                     its label) does (at most 20 seconds), then show the screen; a text that\n"
    "                     showed and went since the previous command counts\n"
    "draw <x,y> <x,y> ... draw with one finger through the points (screen coordinates)\n"
    "slide <slider> <n>   move the slider named <slider> (slider: the first one shown) to the value <n>\n"
    "show                 show the screen again\n"
    "help                 list the commands\n"
    "quit                 leave the app (so does the end of the input)\n"
    "Texts with spaces or quotes go in double quotes: type 输入密码 \"my secret\"\n";

namespace {

using Kind = TerminalCommand::Kind;

std::string_view trimmed(std::string_view text) {
    const char* space = " \t\r\n";
    size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// Appends the backslash at `at` of `from` to `text`, and moves `at` past it. A text matched
// against the screen (`asShown`) is read as the screen prints it: an escaped control character
// (`\u001b`) stands for the character.
void takeBackslash(std::string_view from, size_t& at, bool asShown, std::string& text) {
    if (auto escaped = asShown ? escapedControlCharacterAt(from.substr(at)) : std::nullopt) {
        text += escaped->character;
        at += escaped->length;
    } else {
        text += from[at++];
    }
}

// Reads one text from the front of `rest`: a quoted one, else everything up to the next space
// (or the whole rest when `toEnd`). Moves `rest` past it; none for an unterminated quote, with
// `rest` then starting at that quote. Runs are copied whole: a line may be megabytes long.
std::optional<std::string> takeText(std::string_view& rest, bool toEnd, bool asShown) {
    rest = trimmed(rest);
    std::string text;
    if (rest.empty() || rest.front() != '"') {
        std::string_view bare = rest.substr(0, toEnd ? rest.size() : std::min(rest.size(), rest.find_first_of(" \t")));
        rest.remove_prefix(bare.size());
        for (size_t at = 0; at < bare.size();) {
            size_t next = std::min(bare.size(), bare.find('\\', at));
            text.append(bare, at, next - at);
            at = next;
            if (at < bare.size()) takeBackslash(bare, at, asShown, text);
        }
        return text;
    }
    for (size_t at = 1; at < rest.size();) {
        size_t next = std::min(rest.size(), rest.find_first_of("\"\\", at));
        text.append(rest, at, next - at);
        at = next;
        if (at == rest.size()) break;
        if (rest[at] == '"') {
            rest.remove_prefix(at + 1);
            return text;
        }
        if (at + 1 < rest.size() && (rest[at + 1] == '"' || rest[at + 1] == '\\')) {
            text += rest[at + 1];
            at += 2;
        } else {
            takeBackslash(rest, at, asShown, text);
        }
    }
    return std::nullopt;
}

// The row in "in row <n>" (or "<section>.<n>"), as the screen prints it; none when `text` is not
// that. Read by hand: a line may be megabytes long.
std::optional<std::string> rowNamedBy(std::string_view text) {
    constexpr std::string_view kWords = "in row";
    if (!text.starts_with(kWords)) return std::nullopt;
    text.remove_prefix(kWords.size());
    std::string_view row = trimmed(text);
    if (row.empty() || row.size() == text.size()) return std::nullopt;
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    size_t dot = row.find('.');
    std::string_view first = row.substr(0, dot), second = dot == std::string_view::npos ? "0" : row.substr(dot + 1);
    for (std::string_view part : {first, second}) {
        if (part.empty() || part.size() > 6 || !std::all_of(part.begin(), part.end(), isDigit)) return std::nullopt;
    }
    return std::string(row);
}

bool takesRow(Kind kind) {
    return kind == Kind::Tap || kind == Kind::Toggle || kind == Kind::Swipe;
}

TerminalCommand invalid(std::string why) {
    return {Kind::Invalid, "", std::move(why)};
}

struct Name {
    const char* word;
    Kind kind;
    bool takesText;
};

const Name kNames[] = {
    {"tap", Kind::Tap, true},       {"type", Kind::Type, true},     {"enter", Kind::Enter, true},
    {"row", Kind::Row, true},       {"swipe", Kind::Swipe, true},   {"refresh", Kind::Refresh, false},
    {"end", Kind::End, false},      {"back", Kind::Back, false},    {"alert", Kind::Alert, true},
    {"tab", Kind::Tab, true},       {"next", Kind::Next, true},     {"prev", Kind::Prev, true},
    {"wait", Kind::Wait, true},     {"show", Kind::Show, false},    {"help", Kind::Help, false},
    {"quit", Kind::Quit, false},    {"hold", Kind::Hold, true},     {"draw", Kind::Draw, true},
    {"toggle", Kind::Toggle, true}, {"delete", Kind::Delete, true}, {"slide", Kind::Slide, true},
};

}  // namespace

TerminalCommand TerminalCommand::parse(std::string_view line) {
    std::string_view rest = trimmed(line);
    if (rest.empty() || rest.front() == '#') return {};
    std::string word(rest.substr(0, rest.find_first_of(" \t")));
    rest.remove_prefix(word.size());

    const Name* name = nullptr;
    for (const Name& candidate : kNames) {
        if (word == candidate.word) name = &candidate;
    }
    if (!name) {
        TerminalCommand refused =
            invalid("unknown command " + quotedForMessage(word) + "; \"help\" lists the commands");
        // A misspelt type line may carry a password: nothing after the word is known to be safe.
        std::string_view meant = trimmed(rest);
        if (!meant.empty()) {
            refused.textStart = static_cast<size_t>(meant.data() - line.data());
            refused.fieldUnread = true;
        }
        return refused;
    }
    if (!name->takesText) {
        if (!trimmed(rest).empty()) return invalid(word + " takes nothing more");
        return {name->kind, "", ""};
    }

    bool typing = name->kind == Kind::Type;
    bool sliding = name->kind == Kind::Slide;
    // Typing and the keyboard's keys name a field: one word or a quoted text.
    bool namesField = typing || name->kind == Kind::Enter || name->kind == Kind::Delete;
    // Typing and sliding take a second text: what to type, where to slide to.
    bool takesSecondText = typing || sliding;
    const char* needs = typing ? "type needs a field and a text" : "slide needs a slider and a value";
    // `""` names the field being edited.
    bool editingField = namesField && trimmed(rest).starts_with("\"\"");
    size_t fieldStart = static_cast<size_t>(trimmed(rest).data() - line.data());
    bool quoted = trimmed(rest).starts_with("\"");
    auto target = takeText(rest, !namesField && !sliding, true);
    if (!target) {
        TerminalCommand refused = invalid("a quote is not closed");
        // The field is not known, so all from its opening quote on may be what was meant to be typed.
        if (namesField) {
            refused.textStart = static_cast<size_t>(rest.data() - line.data());
            refused.fieldUnread = true;
        }
        return refused;
    }
    if (target->empty() && !editingField) return invalid(takesSecondText ? needs : word + " needs a text");
    if (!namesField && !sliding) {
        TerminalCommand command{name->kind, std::move(*target), ""};
        std::string_view after = trimmed(rest);
        if (takesRow(name->kind) && quoted) {
            if (auto row = rowNamedBy(after)) command.row = *row;
        } else if (takesRow(name->kind)) {
            // A bare text ends at the line's end: its last words may name the row.
            size_t words = command.target.rfind("in row");
            bool spaced = words != std::string::npos && words > 0 &&
                          (command.target[words - 1] == ' ' || command.target[words - 1] == '\t');
            auto row = spaced ? rowNamedBy(std::string_view(command.target).substr(words)) : std::nullopt;
            if (row) {
                command.row = *row;
                command.target = std::string(trimmed(std::string_view(command.target).substr(0, words)));
            }
        }
        if (command.row.empty() && !after.empty()) return invalid("nothing may follow the quoted text");
        return command;
    }
    rest = trimmed(rest);
    // The field, and where what follows it begins, even for a line that cannot be done.
    TerminalCommand command{name->kind, std::move(*target), ""};
    if (namesField) {
        command.textStart = rest.empty() ? line.size() : static_cast<size_t>(rest.data() - line.data());
        command.fieldStart = fieldStart;
    }
    auto refused = [&](std::string why) {
        command.kind = Kind::Invalid;
        command.text = std::move(why);
        return command;
    };
    if (!takesSecondText) return rest.empty() ? command : refused("nothing may follow the field");
    auto text = takeText(rest, true, false);
    if (!text) return refused("a quote is not closed");
    if (text->empty()) return refused(needs);
    if (!trimmed(rest).empty()) return refused("nothing may follow the quoted text");
    command.text = std::move(*text);
    return command;
}
