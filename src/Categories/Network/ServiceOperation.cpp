/*
 * Describes service calls as rows and matches a call's arguments to them. The named constructors
 * each fill a row for one kind of service; firstMissing, form and signedValues then read it
 * against the arguments by position, so the row's field order binds every caller. firstMissing
 * belongs first, since signedValues dereferences its arguments and form leaves out a required one
 * without a word.
 */
#include "Categories/Network/ServiceOperation.h"

#include <cassert>
#include <utility>

ServiceOperation ServiceOperation::course(const char* path, const char* method, std::vector<FormField> fields,
                                          ReplyEnvelope envelope) {
    // Filled by position: path and method share a type, so swapping those members in the struct
    // would still compile.
    return {Service::Course, path, method, std::move(fields), envelope};
}

ServiceOperation ServiceOperation::loggedCourse(const char* path, const char* method,
                                                std::vector<FormField> fields) {
    return {Service::LoggedCourse, path, method, std::move(fields), courseEnvelope};
}

ServiceOperation ServiceOperation::account(const char* method, std::vector<FormField> fields,
                                           size_t signedArguments) {
    return {Service::Account, nullptr, method, std::move(fields), accountEnvelope, signedArguments};
}

ServiceOperation ServiceOperation::im(const char* path, std::vector<FormField> fields) {
    return {Service::IM, path, nullptr, std::move(fields), imEnvelope};
}

ServiceOperation ServiceOperation::signedIM(const char* path, std::vector<FormField> fields) {
    return {Service::SignedIM, path, nullptr, std::move(fields), imEnvelope};
}

const char* ServiceOperation::firstMissing(Arguments arguments) const {
    auto argument = arguments.begin();
    for (const auto& field : fields) {
        // A fixed field uses up no argument: a row of one fixed and two required fields takes two.
        if (!field.takesArgument) continue;
        assert(argument != arguments.end());
        if (field.condition && !*argument) return field.condition;
        ++argument;
    }
    return nullptr;
}

Fields ServiceOperation::form(Arguments arguments) const {
    Fields form;
    auto argument = arguments.begin();
    for (const auto& field : fields) {
        if (!field.takesArgument) {
            form[field.key] = field.fallback;
            continue;
        }
        assert(argument != arguments.end());
        if (*argument) {
            form[field.key] = **argument;
        } else if (field.fallback) {
            form[field.key] = field.fallback;
        }
        ++argument;
    }
    // Left-over arguments mean that the call and the row disagree.
    assert(argument == arguments.end());
    return form;
}

std::vector<std::string> ServiceOperation::signedValues(Arguments arguments) const {
    assert(signedArguments <= arguments.size());
    std::vector<std::string> values;
    // Counts arguments, not fields, so the signed ones must lead the row: 2 of {a, b, c} gives {a,
    // b}.
    for (auto argument = arguments.begin(); values.size() < signedArguments; ++argument) {
        assert(*argument);
        values.push_back(**argument);
    }
    return values;
}
