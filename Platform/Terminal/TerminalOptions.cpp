/*
 * Reads the program's arguments from left to right into a TerminalOptions. A value is split off
 * first, then the name decides where it goes, so a repeated option keeps its last value. The first
 * error ends the loop, and options read before it stay set.
 */
#include "Platform/Terminal/TerminalOptions.h"

#include <optional>
#include <regex>

#include "Platform/Foundation/ControlCharacters.h"

TerminalOptions TerminalOptions::parse(const std::vector<std::string>& arguments) {
    TerminalOptions options;
    for (size_t i = 0; i < arguments.size() && options.error.empty(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            options.help = true;
            continue;
        }
        // Only the first '=' splits: "--data=a=b" gives the name "--data" and the value "a=b".
        std::string name = argument.substr(0, argument.find('='));
        std::optional<std::string> value;
        if (name != argument) {
            value = argument.substr(name.size() + 1);
        } else if (i + 1 < arguments.size()) {
            // Whatever comes next is the value, even if it looks like an option: "--data --help"
            // sets data to "--help" and shows no help.
            value = arguments[++i];
        }
        if (name == "--settle") {
            // A loaded machine may take longer than a person waits to answer a command.
            static const std::regex seconds("[1-9][0-9]{0,3}");
            // The pattern is checked first, so stoi gets one to four digits and can neither throw
            // nor overflow; "0", "08" and "10000" are refused.
            if (value && std::regex_match(*value, seconds))
                options.settleLimit = std::chrono::seconds(std::stoi(*value));
            else
                options.error = "--settle needs a number of seconds from 1 to 9999";
            continue;
        }
        std::filesystem::path* target = name == "--bundle" ? &options.bundle
                                        : name == "--data" ? &options.data
                                                           : nullptr;
        if (!target) {
            options.error = "unknown option " + quotedForMessage(argument);
        } else if (!value || value->empty()) {
            // "--data=" has a value, but an empty one, and is refused like a missing one.
            options.error = name + " needs a directory";
        } else {
            *target = *value;
        }
    }
    return options;
}

std::string TerminalOptions::usage() {
    return "usage: kavo [--bundle DIR] [--data DIR] [--settle SECONDS]\n"
           "  --bundle DIR  the app bundle: Info.json with the school's service addresses and keys,\n"
           "                and the app's resources (default: Resources beside the program)\n"
           "  --data DIR    where the app keeps its store, settings and keychain\n"
           "                (default: $XDG_DATA_HOME/kavo, else ~/.local/share/kavo)\n"
           "  --settle SECONDS  the longest one command waits for what it set off (default: 8)\n"
           "  --help        show this text\n"
           "Commands are read one a line from standard input, typed or piped; \"help\" lists them.\n";
}
