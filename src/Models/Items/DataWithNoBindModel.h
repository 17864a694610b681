#pragma once

#include <cstdint>
#include <string>

#include "Platform/Foundation/Object.h"

// One file of a followed subscription channel; `fileType` 1 document or audio, 2 video, 3 test.
class DataWithNoBindModel : public Object {
public:
    static constexpr int64_t kVideoFileType = 2;

    std::string fileId;
    std::string fileName;
    std::string fileUrl;
    std::string keyWord;
    int64_t fileType = 0;
    int64_t keyColor = 0;
    int64_t viewCount = 0;
    int64_t commentedCount = 0;
    int64_t storedCount = 0;
    int64_t praisedCount = 0;
    int64_t hasStored = 0;
    int64_t hasPraised = 0;

    std::string className() const override { return "DataWithNoBindModel"; }
};
