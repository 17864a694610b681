#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Platform/Chat/ChatTypes.h"
#include "Platform/Foundation/NSRange.h"

// The mention of a student in a group's text: "@", the name and one space.
std::string mentionTextOf(const std::string& studentName);

// Whether one of `latest` (the group's newest messages, as many as it has unread) is a received
// text that mentions the student.
bool mentionsStudent(const std::vector<ChatMessage>& latest, const std::string& studentName);

// The group screen's "@" handling on its input text. `tempMessage` is the text as last recorded;
// each observed text is compared with it to tell typing from deleting. Deleting the space that
// closes a mention deletes the whole mention (everything from the last "@"); typing a text that
// ends with "@" asks for the member picker.
class ChatMentionInput {
public:
    struct Outcome {
        bool opensPicker = false;
        // The input text to put in place, without it being observed.
        std::optional<std::string> replacesInput;
    };

    // Before the library changes the input: a change at the start begins a new record.
    void inputWillChange(NSRange range, const std::string& replacement);
    Outcome textChanged(const std::string& text);
    // The picker's choice appended to the record; the new input text.
    std::string insertName(const std::string& name);

    std::optional<std::string> tempMessage;
};
