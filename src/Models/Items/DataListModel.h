#pragma once

#include <string>

#include "Platform/Foundation/Object.h"

// A class or subscription resource of the resource list.
class DataListModel : public Object {
public:
    std::string className() const override { return "DataListModel"; }
};
