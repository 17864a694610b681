#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Foundation/Object.h"

// One of the user's favourites: a class file (`attribute` "class") or a channel file. Unlike the
// other items it keeps its praise count in `praiseCount`.
class MyFileStore : public Object {
public:
    std::optional<std::string> fileId;
    std::optional<std::string> attribute;
    std::optional<std::string> classCode;
    std::optional<std::string> subscriberCode;
    std::optional<int64_t> hasStored;
    std::optional<int64_t> storedCount;
    std::optional<int64_t> hasPraised;
    std::optional<int64_t> praiseCount;

    std::string className() const override { return "MyFileStore"; }
};
