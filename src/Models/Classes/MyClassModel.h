#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Foundation/JsonModel.h"

// One class of the signed-in student, as the IM/class server lists them by status. The server
// sends the first and last day as milliseconds since 1970 (a number or a text of digits); the
// model keeps them as "yyyy/MM/dd" in the device's zone, and leaves out a day that is no time.
class MyClassModel : public JsonModel {
public:
    static const JsonModelMapping& mapping();

    std::optional<std::string> name;
    std::optional<std::string> code;
    std::optional<std::string> printTime;
    std::optional<std::string> printAddress;
    std::optional<std::string> capacity;
    std::optional<int64_t> totalLessonCount;
    std::optional<int64_t> hasOutLessonCount;
    std::optional<std::string> beginDate;
    std::optional<std::string> endDate;

    std::string className() const override { return "MyClassModel"; }
};

// One class of a teacher, as the course service lists a teacher's classes. `classStatus` is the
// status code as text; the dates, sent as "yyyy-MM-dd HH:mm:ss", are kept as "yyyy/MM/dd" and
// are absent when they do not read.
class MyClassForTeacher : public JsonModel {
public:
    static const JsonModelMapping& mapping();

    std::optional<std::string> itemClassName;
    std::optional<std::string> classCode;
    std::optional<std::string> printTime;
    std::optional<std::string> printAddress;
    std::optional<std::string> classStatus;
    std::optional<std::string> beginDate;
    std::optional<std::string> endDate;

    std::string className() const override { return "MyClassForTeacher"; }
};
