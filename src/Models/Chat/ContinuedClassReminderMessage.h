#pragma once

#include <string>
#include <vector>

#include "Models/Chat/AppMessageContent.h"
#include "Models/Chat/ClassReminderModel.h"

// "UT:Recommend": a recommendation of follow-on classes in a private conversation; its content
// is a JSON array of class objects.
class ContinuedClassReminderMessage : public AppMessageContent {
public:
    static std::string getObjectName() { return "UT:Recommend"; }
    static ChatPersistence persistentFlag() { return ChatPersistence::Counted; }

    std::string objectName() const override { return getObjectName(); }
    std::string conversationDigest() const override { return "[续班提醒]"; }

    // The recommended classes in the content's order; empty when the content is not a JSON array
    // or any of its elements does not map.
    std::vector<ClassReminderModel> classReminders() const;
};
