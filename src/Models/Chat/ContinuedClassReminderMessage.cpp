/*
 * Parses the message content afresh at each call and maps its elements to classes in order.
 */
#include "Models/Chat/ContinuedClassReminderMessage.h"

#include "Platform/Foundation/Json.h"

std::vector<ClassReminderModel> ContinuedClassReminderMessage::classReminders() const {
    std::vector<ClassReminderModel> classes;
    auto list = parseJson(content.value_or(""));
    if (!list || !list->isArray()) return classes;
    for (const Value& element : list->array()) {
        auto model = ClassReminderModel::fromJson(element);
        // This drops the classes already mapped too, so a caller never gets part of a
        // recommendation.
        if (!model) return {};
        classes.push_back(std::move(*model));
    }
    return classes;
}
