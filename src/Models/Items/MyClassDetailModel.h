#pragma once

#include <string>

#include "Platform/Foundation/Object.h"

// One material of a class: a document, audio, video or test.
class MyClassDetailModel : public Object {
public:
    std::string className() const override { return "MyClassDetailModel"; }
};
