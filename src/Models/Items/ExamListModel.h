#pragma once

#include <string>

#include "Platform/Foundation/Object.h"

// A test of the test list.
class ExamListModel : public Object {
public:
    std::string className() const override { return "ExamListModel"; }
};
