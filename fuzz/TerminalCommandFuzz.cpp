#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Platform/Foundation/ControlCharacters.h"
#include "Platform/Terminal/TerminalCommand.h"

namespace {

void require(bool holds) {
    if (!holds) __builtin_trap();
}

// Whether `text` is UTF-8 with no byte or character that would drive a terminal: C0 and C1
// controls, DEL, and the bidirectional marks.
bool printsSafely(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        auto byte = static_cast<unsigned char>(text[i]);
        auto next = [&](size_t k) {
            return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
        };
        if (byte < 0x20 || byte == 0x7F) return false;
        if (byte == 0xC2 && next(1) >= 0x80 && next(1) <= 0x9F) return false;
        if (byte == 0xD8 && next(1) == 0x9C) return false;
        if (byte == 0xE2 && next(1) == 0x80 && (next(2) == 0x8E || next(2) == 0x8F)) return false;
        if (byte == 0xE2 && next(1) == 0x80 && next(2) >= 0xAA && next(2) <= 0xAE) return false;
        if (byte == 0xE2 && next(1) == 0x81 && next(2) >= 0xA6 && next(2) <= 0xA9) return false;
    }
    return true;
}

void checkLine(std::string_view line) {
    TerminalCommand command = TerminalCommand::parse(line);
    require(command.textStart <= line.size());
    require(command.fieldStart <= command.textStart || command.textStart == 0);
    if (command.kind == TerminalCommand::Kind::Invalid) require(!command.text.empty());
    if (command.kind == TerminalCommand::Kind::Type) require(!command.text.empty());
    // Blanks around a line change nothing but where its text begins.
    std::string padded = " " + std::string(line) + " ";
    TerminalCommand again = TerminalCommand::parse(padded);
    require(again.kind == command.kind && again.target == command.target && again.text == command.text);
    require(again.fieldUnread == command.fieldUnread);
    size_t movedStart = command.textStart == 0             ? 0
                        : command.textStart == line.size() ? padded.size()
                                                           : command.textStart + 1;
    require(again.textStart == movedStart);
    require(again.fieldStart == (command.fieldStart == 0 ? 0 : command.fieldStart + 1));
    // What the terminal echoes of a line and says of it never drives the terminal.
    require(printsSafely(escapingControlCharacters(line)));
    require(printsSafely(escapingControlCharacters(command.text)));
}

}  // namespace

// Every line a person or a script gives the terminal is untrusted: any bytes, split into lines as
// the terminal reads them, must be taken apart without a crash, and what is printed of them must
// not drive the terminal.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    for (size_t start = 0; start <= input.size();) {
        size_t end = input.find('\n', start);
        if (end == std::string_view::npos) end = input.size();
        checkLine(input.substr(start, end - start));
        start = end + 1;
    }
    return 0;
}
