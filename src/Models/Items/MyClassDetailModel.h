#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Foundation/Object.h"

// One material of a class: a document, audio, video or test.
class MyClassDetailModel : public Object {
public:
    std::optional<int64_t> fileId;
    std::optional<int64_t> fileType;
    std::optional<std::string> classCode;
    std::optional<int64_t> hasStored;
    std::optional<int64_t> storedCount;
    std::optional<int64_t> hasPraised;
    std::optional<int64_t> praisedCount;

    std::string className() const override { return "MyClassDetailModel"; }
};
