#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Foundation/Object.h"

// A test of the test list.
class ExamListModel : public Object {
public:
    std::optional<std::string> examId;
    std::optional<std::string> attribute;
    std::optional<std::string> classcode;
    std::optional<int64_t> hasStored;
    std::optional<int64_t> storedCount;
    std::optional<int64_t> hasPraised;
    std::optional<int64_t> praisedCount;

    std::string className() const override { return "ExamListModel"; }
};
