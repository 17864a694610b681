#pragma once

#include <string>

// Every class of the demo school by its code: the student's own, its teachers' and the enrolment
// catalogue's. Each list takes a class's name from here, so that a code names one class wherever
// it shows (the cart and the orders name the classes by code alone).
namespace DemoSchool {

// The name of the class of `code`; empty for a code the school does not have.
std::string className(const std::string& code);

}  // namespace DemoSchool
