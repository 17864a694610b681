#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Foundation/JsonModel.h"

// How far the signed-in student has come in one class: documents read, videos watched and the
// share of tests completed, as the course service's class statistics give them.
class MyClassDownModel : public JsonModel {
public:
    static const JsonModelMapping& mapping();

    std::optional<int64_t> schoolId;
    std::optional<std::string> classCode;
    std::optional<std::string> itemClassName;
    std::optional<int64_t> resCount;
    std::optional<int64_t> resReadCount;
    std::optional<int64_t> videoCount;
    std::optional<int64_t> videoViewCount;
    std::optional<int64_t> examCount;
    // 0 to 100, as text.
    std::optional<std::string> examPercent;

    std::string className() const override { return "MyClassDownModel"; }
};

// The three shares the rings show, each 0 for a missing model or value: documents read of those
// with any, videos watched of those with any, and the test percentage over 100; computed in
// single precision as the rings have always shown them.
struct ClassShares {
    double documents = 0;
    double videos = 0;
    double tests = 0;
};
ClassShares classSharesOf(const MyClassDownModel* model);
